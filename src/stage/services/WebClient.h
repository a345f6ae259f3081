#pragma once
// What the app needs of the web: small text files, images and documents by address. Requests never block the
// screen, each ends within a time fitting its kind, and no kind waits for another. Each request lives while
// its handle is held; dropping the handle abandons it, and its events no longer come.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <memory>

#include "stage/Signal.h"

namespace stage {

class TextRequest {
public:
    virtual ~TextRequest() = default;
    Signal<> opened;
    Signal<qint64, qint64> progress;  // bytes loaded, bytes in all (0 when unknown)
    Signal<const QString&> completed;
    Signal<const QString&> ioError;
    Signal<const QString&> securityError;
};

class ImageRequest {
public:
    virtual ~ImageRequest() = default;
    // The picture as decoded, and its own size in pixels, upright: the decoded picture is smaller when
    // the picture is never shown as large as it is.
    Signal<const QImage&, QSize> completed;
    Signal<> failed;
};

// The largest a picture is ever shown, in stage units: stretched into a box of at most `box`, or, when
// the box is empty, drawn at one unit a pixel and enlarged at most `scale` times. The platform decodes it
// no finer than that at the screen's pixels, and never finer than the file holds.
struct LargestShown {
    QSizeF box;
    double scale = 1;
};

class DataRequest {
public:
    virtual ~DataRequest() = default;
    Signal<const QByteArray&> completed;
    Signal<const QString&> failed;
};

// Whether the debug trace tells of a load and its failure. Pictures whose failure is a normal state of
// the screen, such as an entry's photo that keeps its loading mark, are loaded without a word.
enum class LoadTrace { Traced, Silent };

class WebClient {
public:
    virtual ~WebClient() = default;
    // A plain GET; the reply is read as UTF-8 text.
    virtual std::shared_ptr<TextRequest> getText(const QUrl& url) = 0;
    // Fetches and decodes an image off the main thread, turned upright as its file says and no finer
    // than it is ever shown. An image larger than the decoder's limit, or data that is not an image,
    // fails.
    virtual std::shared_ptr<ImageRequest> loadImage(const QUrl& url, LoadTrace trace,
                                                    LargestShown largest) = 0;
    // A plain GET whose reply is handed on as it came, such as a document for a native view.
    virtual std::shared_ptr<DataRequest> getData(const QUrl& url) = 0;
};

}  // namespace stage
