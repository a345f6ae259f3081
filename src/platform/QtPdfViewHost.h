#pragma once
// The newsletter's native view on Qt PDF: the document's pages laid over a rectangle of the stage
// inside the app's window, following the window's size, fitted to its width, panned, flung and zoomed
// by hand (`PdfPagesWidget`). The document is fetched through the app's web client, then read and
// drawn off the window's thread, so that no file holds up the app.

#include <memory>

#include "stage/services/PdfView.h"

namespace stage {
class WebClient;
}

namespace platform {

class StageView;
class PdfReaderThreads;

class QtPdfViewHost final : public stage::PdfViewHost {
public:
    QtPdfViewHost(StageView& view, stage::WebClient& web);
    ~QtPdfViewHost() override;
    std::unique_ptr<stage::PdfView> createView(const QRectF& stageRect) override;
    // The readers of closed views whose threads are still ending.
    int readersEnding() const;

private:
    StageView& view_;
    stage::WebClient& web_;
    std::shared_ptr<PdfReaderThreads> threads_;
};

}  // namespace platform
