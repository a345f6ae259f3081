#pragma once
// The newsletter's native view on Qt PDF: a document view laid over a rectangle of the stage inside the
// app's window, following the window's size, fitted to its width and scrolled by dragging. The document
// is fetched through the app's web client and shown once it has been read whole.

#include <QObject>
#include <memory>

#include "stage/services/PdfView.h"

namespace stage {
class WebClient;
}

namespace platform {

class StageView;

class QtPdfViewHost final : public stage::PdfViewHost {
public:
    QtPdfViewHost(StageView& view, stage::WebClient& web);
    std::unique_ptr<stage::PdfView> createView(const QRectF& stageRect) override;

private:
    StageView& view_;
    stage::WebClient& web_;
};

}  // namespace platform
