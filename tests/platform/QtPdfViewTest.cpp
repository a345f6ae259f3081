// The newsletter's native view: laid over its stage rectangle at any window size, it reports a document
// it could read and fails on one it could not, and goes with its handle. A document of very many pages
// is read off the window's thread, so that a close answers at once; one huge page is drawn only as far
// as the screen shows it; and the pages pan, zoom and go back to the fitted width by hand.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "platform/PdfPagesWidget.h"
#include "platform/QtPdfViewHost.h"
#include "platform/QtWebClient.h"
#include "platform/StageView.h"
#include "stage/Clock.h"
#include "support/FakeServices.h"

namespace {

using platform::PdfPagesWidget;

const QRectF kBelowTheTopBar(0, 64, 480, 736);

// Runs the event loop until the condition holds, for at most the bound.
bool waitUntil(const std::function<bool()>& condition, int boundMs = 5000) {
    QDeadlineTimer deadline(boundMs);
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

// A PDF of `pages` pages of `width` x `height` points, each drawing `content`, written as tightly as the
// format allows: every page shares one content stream and takes its size from the page tree.
QByteArray minimalPdf(int pages, int width, int height, const QByteArray& content) {
    QByteArray out("%PDF-1.4\n");
    std::vector<qsizetype> offsets;
    auto object = [&](const QByteArray& body) {
        offsets.push_back(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj" + body + "endobj\n";
    };
    QByteArray kids;
    kids.reserve(pages * 8);
    for (int i = 0; i < pages; ++i) kids += QByteArray::number(4 + i) + " 0 R ";
    object("<</Type/Catalog/Pages 2 0 R>>");
    object("<</Type/Pages/MediaBox[0 0 " + QByteArray::number(width) + ' ' + QByteArray::number(height) +
           "]/Kids[" + kids + "]/Count " + QByteArray::number(pages) + ">>");
    object("<</Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream\n");
    for (int i = 0; i < pages; ++i) object("<</Type/Page/Parent 2 0 R/Contents 3 0 R>>");
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at : offsets) out += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer<</Size " + QByteArray::number(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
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
    ~QtPdfViewTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    PdfPagesWidget* pages() { return view.findChild<PdfPagesWidget*>(); }
};

TEST_F(QtPdfViewTest, LiesOverItsStageRectangleAtAnyWindowSize) {
    auto pdf = host.createView(kBelowTheTopBar);
    ASSERT_TRUE(pages());
    EXPECT_EQ(pages()->geometry(), QRect(0, 64, 480, 736));
    view.resize(960, 1600);
    EXPECT_EQ(pages()->geometry(), view.stageToWidget().mapRect(kBelowTheTopBar).toAlignedRect());
    EXPECT_EQ(pages()->geometry().height(), 1472);
    pdf.reset();
    EXPECT_FALSE(pages());
}

TEST_F(QtPdfViewTest, ReportsADocumentItCouldReadAndFailsOnOneItCouldNot) {
    ASSERT_TRUE(dir.isValid());
    auto good = host.createView(kBelowTheTopBar);
    bool loaded = false;
    auto c1 = good->loaded.connect([&] { loaded = true; });
    good->load(QUrl::fromLocalFile(writePdf(dir)));
    EXPECT_TRUE(waitUntil([&] { return loaded; }));
    EXPECT_TRUE(waitUntil([&] { return pages()->pagesMeasured() == 2; }));

    const QString notPdf = dir.filePath(QStringLiteral("notes.pdf"));
    QFile file(notPdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no document");
    file.close();
    for (const QUrl& address :
         {QUrl::fromLocalFile(notPdf), QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.pdf")))}) {
        auto bad = host.createView(kBelowTheTopBar);
        bool failed = false;
        auto c2 = bad->failed.connect([&] { failed = true; });
        bad->load(address);
        EXPECT_TRUE(waitUntil([&] { return failed; })) << address.toString().toStdString();
    }
}

// Reading every page of a long document once took the window's thread for seconds, and for minutes at
// a few hundred thousand pages, so a press on Return waited that long.
TEST_F(QtPdfViewTest, ADocumentOfManyPagesIsReadOffTheWindowsThreadAndACloseWaitsForNothing) {
    fakes::Web fetch;
    platform::QtPdfViewHost fetched{view, fetch};
    const QByteArray many = minimalPdf(100'000, 595, 842, "0 0 0 rg 50 700 200 50 re f");
    for (const bool keep : {false, true}) {
        auto pdf = fetched.createView(kBelowTheTopBar);
        bool loaded = false;
        auto c = pdf->loaded.connect([&] { loaded = true; });
        pdf->load(QUrl(QStringLiteral("http://town.example/many.pdf")));
        ASSERT_FALSE(fetch.data.empty());
        fetch.data.back().request.lock()->completed.emit(many);
        // The document arrived and the window's thread is free again before it has been read.
        EXPECT_FALSE(loaded);
        if (keep) {
            // Its first pages show while the rest are still being measured.
            EXPECT_TRUE(waitUntil([&] { return loaded; }));
            EXPECT_GT(pages()->pagesMeasured(), 0);
            EXPECT_LT(pages()->pagesMeasured(), 100'000);
        }
        pdf.reset();  // the close
        EXPECT_FALSE(pages());
        // The reader stops soon after, and nothing it had still to say arrives.
        EXPECT_TRUE(waitUntil([&] { return fetched.readersEnding() == 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(loaded, keep);
    }
}

// A page 2 points wide and 14,400 tall, fitted to the width, is 3.5 million pixels tall: drawn whole it
// once took gigabytes. Only what the screen shows is drawn, within the tiles' budget.
TEST_F(QtPdfViewTest, AnExtremePageIsDrawnOnlyAsFarAsTheScreenShowsIt) {
    fakes::Web fetch;
    platform::QtPdfViewHost fetched{view, fetch};
    // Black at the top of the page, red at its foot.
    const QByteArray page = minimalPdf(1, 2, 14'400, "0 0 0 rg 0 14300 2 100 re f 1 0 0 rg 0 0 2 100 re f");
    EXPECT_LT(page.size(), 600);
    auto pdf = fetched.createView(kBelowTheTopBar);
    bool loaded = false;
    auto c = pdf->loaded.connect([&] { loaded = true; });
    pdf->load(QUrl(QStringLiteral("http://town.example/tall.pdf")));
    fetch.data.back().request.lock()->completed.emit(page);
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    const QPoint middle(240, 400);
    EXPECT_TRUE(waitUntil([&] { return view.grab().toImage().pixelColor(middle) == Qt::black; }));
    EXPECT_GT(pages()->keptPixels(), 0);
    EXPECT_LE(pages()->keptPixels(), PdfPagesWidget::kTileBudget);
    EXPECT_LE(pages()->keptPixels(), 4 * 480 * 736);
}

TEST_F(QtPdfViewTest, ADragPansAndTheWheelZoomsAboutThePointerBetweenTheFittedWidthAndThreeTimes) {
    ASSERT_TRUE(dir.isValid());
    auto pdf = host.createView(kBelowTheTopBar);
    pdf->load(QUrl::fromLocalFile(writePdf(dir)));
    ASSERT_TRUE(waitUntil([&] { return pages() && pages()->pagesMeasured() == 2; }));
    PdfPagesWidget& w = *pages();
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons, ulong time) {
        QMouseEvent e(type, at, w.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(&w, &e);
    };
    auto wheel = [&](QPointF at, int notches) {
        QWheelEvent e(at, w.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&w, &e);
    };

    // Dragged up by the finger and held still before letting go, the pages scroll down and stay.
    mouse(QEvent::MouseButtonPress, {200, 500}, Qt::LeftButton, 1000);
    mouse(QEvent::MouseMove, {200, 300}, Qt::LeftButton, 1100);
    EXPECT_TRUE(w.thumbShown());
    mouse(QEvent::MouseButtonRelease, {200, 300}, Qt::NoButton, 1500);
    EXPECT_EQ(w.offset(), QPointF(0, 200));
    EXPECT_FALSE(w.thumbShown());

    // The point under the pointer stays there while the zoom grows, up to three times.
    const QPointF at(100, 300);
    const QPointF onPages = (w.offset() + at) / w.zoom();
    wheel(at, 1);
    EXPECT_NEAR(w.zoom(), 1.1, 1e-9);
    EXPECT_NEAR(((w.offset() + at) / w.zoom() - onPages).manhattanLength(), 0, 1e-6);
    wheel(at, 30);
    EXPECT_EQ(w.zoom(), PdfPagesWidget::kMostZoom);
    EXPECT_NEAR(((w.offset() + at) / w.zoom() - onPages).manhattanLength(), 0, 1e-6);
    // and never shrinks below the fitted width.
    wheel(at, -3);
    EXPECT_NEAR(w.zoom(), 3 / std::pow(1.1, 3), 1e-9);
    wheel(at, -30);
    EXPECT_EQ(w.zoom(), 1);
    EXPECT_EQ(w.offset().x(), 0);

    // A double click goes back to the fitted width, the pages' line under the pointer kept.
    wheel(at, 10);
    const double line = (w.offset().y() + at.y()) / w.zoom();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, 2000);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, 2050);
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, 2100);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, 2150);
    EXPECT_EQ(w.zoom(), 1);
    EXPECT_EQ(w.offset().x(), 0);
    EXPECT_NEAR(w.offset().y() + at.y(), line, 1e-6);
}

}  // namespace
