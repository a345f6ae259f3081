/*
 * Creates PDF views that each join a web request to a PdfPagesWidget laid over the stage. load
 * fetches the bytes, the widget opens them, and its opened and failed signals go on as loaded and
 * failed. An event filter on the stage view places the widget again whenever the window is
 * resized.
 */
#include "platform/QtPdfViewHost.h"

#include <QEvent>
#include <QPointer>

#include "platform/PdfPagesWidget.h"
#include "platform/StageView.h"
#include "stage/services/Trace.h"
#include "stage/services/WebClient.h"

namespace platform {

namespace {

class QtPdfView final : public QObject, public stage::PdfView {
public:
    QtPdfView(StageView& view, stage::WebClient& web, std::shared_ptr<PdfReaderThreads> threads,
              const QRectF& stageRect)
        : stageView_(&view), web_(web), stageRect_(stageRect) {
        widget_ = new PdfPagesWidget(std::move(threads), &view);  // owned by the window, deleted here
        connect(widget_, &PdfPagesWidget::opened, this, [this] { loaded.emit(); });
        connect(widget_, &PdfPagesWidget::failed, this, [this] {
            qCDebug(stage::trace) << "newsletter: not a readable PDF";
            failed.emit();
        });
        view.installEventFilter(this);
        place();
        widget_->show();
    }

    ~QtPdfView() override {
        // Dropped before the widget, so the transfer ends first unless someone else holds the
        // request.
        request_.reset();
        if (stageView_) stageView_->removeEventFilter(this);
        delete widget_;  // a QPointer: null when the window went first
    }

    void load(const QUrl& address) override {
        // A second load replaces the request, and so lets go of the one before it.
        request_ = web_.getData(address);
        connections_ += request_->completed.connect([this](const QByteArray& bytes) {
            if (widget_) widget_->open(bytes);
        });
        connections_ += request_->failed.connect([this](const QString& message) {
            qCDebug(stage::trace) << "newsletter: could not fetch:" << message;
            failed.emit();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == stageView_ && event->type() == QEvent::Resize) place();
        // Only watches: the stage view still gets its own resize.
        return false;
    }

private:
    void place() {
        if (!stageView_ || !widget_) return;
        const QTransform toWidget = stageView_->stageToWidget();
        // Rounds outwards to whole pixels, so the widget covers all of the mapped rectangle.
        widget_->setGeometry(toWidget.mapRect(stageRect_).toAlignedRect());
        // The transform's horizontal scale serves as the pixels to one stage unit.
        widget_->setUnit(toWidget.m11());
    }

    QPointer<StageView> stageView_;
    stage::WebClient& web_;
    QRectF stageRect_;
    QPointer<PdfPagesWidget> widget_;
    std::shared_ptr<stage::DataRequest> request_;
    stage::Connections connections_;
};

}  // namespace

QtPdfViewHost::QtPdfViewHost(StageView& view, stage::WebClient& web)
    : view_(view), web_(web), threads_(std::make_shared<PdfReaderThreads>()) {}

QtPdfViewHost::~QtPdfViewHost() = default;

std::unique_ptr<stage::PdfView> QtPdfViewHost::createView(const QRectF& stageRect) {
    // All views share one threads_, so readersEnding counts over all of them, and a view that
    // outlives the host keeps it alive.
    return std::make_unique<QtPdfView>(view_, web_, threads_, stageRect);
}

int QtPdfViewHost::readersEnding() const {
    return threads_->ending();
}

}  // namespace platform
