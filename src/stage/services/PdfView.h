#pragma once
// A native document view laid over a rectangle of the stage, for the PR newsletter. It follows the
// stage when the window is resized and is gone when its handle is dropped.

#include <QRectF>
#include <QUrl>
#include <memory>

#include "stage/Signal.h"

namespace stage {

class PdfView {
public:
    virtual ~PdfView() = default;
    virtual void load(const QUrl& address) = 0;
    Signal<> loaded;
    Signal<> failed;
};

class PdfViewHost {
public:
    virtual ~PdfViewHost() = default;
    virtual std::unique_ptr<PdfView> createView(const QRectF& stageRect) = 0;
};

}  // namespace stage
