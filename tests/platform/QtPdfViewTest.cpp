// The newsletter's native view: laid over its stage rectangle at any window size, it reports a document
// it could read and fails on one it could not, and goes with its handle.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/QtPdfViewHost.h"
#include "platform/QtWebClient.h"
#include "platform/StageView.h"
#include "stage/Clock.h"

namespace {

bool waitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(5000);
    QTimer wake;
    wake.start(10);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString writePdf(const QTemporaryDir& dir) {
    QString path = dir.filePath(QStringLiteral("issue.pdf"));
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("page one"));
    writer.newPage();
    painter.drawText(QPointF(100, 100), QStringLiteral("page two"));
    return path;
}

struct QtPdfViewTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage st{clock};
    platform::StageView view{st};
    platform::QtWebClient web;
    platform::QtPdfViewHost host{view, web};
    QTemporaryDir dir;
    QtPdfViewTest() {
        view.resize(480, 800);
        view.show();
    }
    // Qt PDF lets its helpers go later, from the event loop.
    ~QtPdfViewTest() override {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(QtPdfViewTest, LiesOverItsStageRectangleAtAnyWindowSize) {
    auto pdf = host.createView(QRectF(0, 64, 480, 736));
    auto* widget = view.findChild<QPdfView*>();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->geometry(), QRect(0, 64, 480, 736));
    view.resize(960, 1600);
    EXPECT_EQ(widget->geometry(), view.stageToWidget().mapRect(QRectF(0, 64, 480, 736)).toAlignedRect());
    EXPECT_EQ(widget->geometry().height(), 1472);
    pdf.reset();
    EXPECT_FALSE(view.findChild<QPdfView*>());
}

TEST_F(QtPdfViewTest, ReportsADocumentItCouldReadAndFailsOnOneItCouldNot) {
    ASSERT_TRUE(dir.isValid());
    auto good = host.createView(QRectF(0, 64, 480, 736));
    bool loaded = false;
    auto c1 = good->loaded.connect([&] { loaded = true; });
    good->load(QUrl::fromLocalFile(writePdf(dir)));
    EXPECT_TRUE(waitUntil([&] { return loaded; }));
    // Dragged up by the finger, the pages scroll down.
    auto* widget = view.findChild<QPdfView*>();
    ASSERT_TRUE(widget);
    QCoreApplication::processEvents();
    QWidget* viewport = widget->viewport();
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    ASSERT_GT(widget->verticalScrollBar()->maximum(), 200);
    send(QEvent::MouseButtonPress, {200, 500}, Qt::LeftButton);
    send(QEvent::MouseMove, {200, 300}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {200, 300}, Qt::NoButton);
    EXPECT_EQ(widget->verticalScrollBar()->value(), 200);

    const QString notPdf = dir.filePath(QStringLiteral("notes.pdf"));
    QFile file(notPdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no document");
    file.close();
    for (const QUrl& address :
         {QUrl::fromLocalFile(notPdf), QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.pdf")))}) {
        auto bad = host.createView(QRectF(0, 64, 480, 736));
        bool failed = false;
        auto c2 = bad->failed.connect([&] { failed = true; });
        bad->load(address);
        EXPECT_TRUE(waitUntil([&] { return failed; })) << address.toString().toStdString();
    }
}

}  // namespace
