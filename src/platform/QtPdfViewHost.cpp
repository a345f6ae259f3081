#include "platform/QtPdfViewHost.h"

#include <QBuffer>
#include <QEvent>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QScrollBar>

#include "platform/StageView.h"
#include "stage/services/Trace.h"
#include "stage/services/WebClient.h"

namespace platform {

namespace {

// The colour around and between the pages, the app's paper.
const QColor kGround(0xF4, 0xF0, 0xE6);

class QtPdfView final : public QObject, public stage::PdfView {
public:
    QtPdfView(StageView& view, stage::WebClient& web, const QRectF& stageRect)
        : stageView_(&view), web_(web), stageRect_(stageRect) {
        widget_ = new QPdfView(&view);
        widget_->setDocument(&document_);
        widget_->setPageMode(QPdfView::PageMode::MultiPage);
        widget_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        widget_->setPageSpacing(8);
        widget_->setFrameShape(QFrame::NoFrame);
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Dark, kGround);
        palette.setColor(QPalette::Window, kGround);
        widget_->setPalette(palette);
        widget_->setBackgroundRole(QPalette::Dark);
        // A finger or the mouse drags the pages, as everywhere else in the app.
        viewport_ = widget_->viewport();
        viewport_->installEventFilter(this);
        view.installEventFilter(this);
        place();
        widget_->show();
        connect(&document_, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
            if (status == QPdfDocument::Status::Ready) loaded.emit();
            if (status == QPdfDocument::Status::Error) {
                qCDebug(stage::trace) << "newsletter: not a readable PDF:" << document_.error();
                failed.emit();
            }
        });
    }

    ~QtPdfView() override {
        request_.reset();
        if (stageView_) stageView_->removeEventFilter(this);
        if (viewport_) viewport_->removeEventFilter(this);
        delete widget_;  // a QPointer: null when the window went first
        document_.close();
    }

    void load(const QUrl& address) override {
        request_ = web_.getData(address);
        connections_ += request_->completed.connect([this](const QByteArray& bytes) { show(bytes); });
        connections_ += request_->failed.connect([this](const QString& message) {
            qCDebug(stage::trace) << "newsletter: could not fetch:" << message;
            failed.emit();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == stageView_) {
            if (event->type() == QEvent::Resize) place();
            return false;
        }
        if (!widget_ || !viewport_ || watched != viewport_) return false;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse || mouse->button() > Qt::LeftButton) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                dragging_ = true;
                grab_ = mouse->position();
                from_ = {widget_->horizontalScrollBar()->value(), widget_->verticalScrollBar()->value()};
                return true;
            case QEvent::MouseMove:
                if (!dragging_) return false;
                {
                    const QPointF moved = mouse->position() - grab_;
                    widget_->horizontalScrollBar()->setValue(from_.x() - qRound(moved.x()));
                    widget_->verticalScrollBar()->setValue(from_.y() - qRound(moved.y()));
                }
                return true;
            case QEvent::MouseButtonRelease:
                dragging_ = false;
                return true;
            default:
                return false;
        }
    }

private:
    void place() {
        if (!stageView_ || !widget_) return;
        widget_->setGeometry(stageView_->stageToWidget().mapRect(stageRect_).toAlignedRect());
    }

    void show(const QByteArray& bytes) {
        bytes_ = bytes;
        buffer_.setData(bytes_);
        buffer_.open(QIODevice::ReadOnly);
        document_.load(&buffer_);
    }

    QPointer<StageView> stageView_;
    stage::WebClient& web_;
    QRectF stageRect_;
    QPointer<QPdfView> widget_;
    QPointer<QWidget> viewport_;
    bool dragging_ = false;
    QPointF grab_;
    QPoint from_;
    QPdfDocument document_;
    QByteArray bytes_;
    QBuffer buffer_;
    std::shared_ptr<stage::DataRequest> request_;
    stage::Connections connections_;
};

}  // namespace

QtPdfViewHost::QtPdfViewHost(StageView& view, stage::WebClient& web) : view_(view), web_(web) {}

std::unique_ptr<stage::PdfView> QtPdfViewHost::createView(const QRectF& stageRect) {
    return std::make_unique<QtPdfView>(view_, web_, stageRect);
}

}  // namespace platform
