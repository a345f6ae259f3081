#pragma once
// What the app needs of the web: small text files, images and documents by address. Requests never block the
// screen. Each request lives while its handle is held; dropping the handle abandons it, and its
// events no longer come.

#include <QImage>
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
    Signal<const QImage&> completed;
    Signal<> failed;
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
    // Fetches and decodes an image off the main thread. An image larger than the decoder's limit, or
    // data that is not an image, fails.
    virtual std::shared_ptr<ImageRequest> loadImage(const QUrl& url, LoadTrace trace) = 0;
    // A plain GET whose reply is handed on as it came, such as a document for a native view.
    virtual std::shared_ptr<DataRequest> getData(const QUrl& url) = 0;
};

}  // namespace stage
