#include "platform/QtWebClient.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

#include "stage/services/Trace.h"

namespace platform {

namespace {

constexpr int kMostRedirects = 10;
// The decoders refuse to allocate more than this for one picture, in MiB. The largest picture the app
// accepts, 4096 x 4096 at four bytes a pixel, takes 64.
constexpr int kDecoderMemoryMiB = 128;

enum class Failure { Io, Security };

// Failures that say the other side could not be trusted, rather than that it could not be reached.
Failure failureOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
            return Failure::Security;
        default:
            return Failure::Io;
    }
}

// Whether anyone but the report in progress still holds the request.
bool stillWanted(const std::shared_ptr<void>& held) {
    return held.use_count() > 1;
}

// Reads the reply to one GET into memory, up to a cap, and reports how it goes to the request that
// owns it. While a report runs, that request is held, so a handler may drop its own handle safely;
// once nobody else holds the request, nothing more is reported and the reply is aborted.
class Transfer {
public:
    struct Reports {
        std::function<void()> opened;
        std::function<void(qint64 loaded, qint64 total)> progress;
        std::function<void(const QByteArray&)> done;
        std::function<void(Failure, const QString&)> failed;
    };

    Transfer(qint64 cap, Reports reports) : cap_(cap), reports_(std::move(reports)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { end(); }

    void start(QNetworkAccessManager& network, const QUrl& url, std::weak_ptr<void> owner,
               stage::LoadTrace trace = stage::LoadTrace::Traced) {
        owner_ = std::move(owner);
        url_ = url;
        traced_ = trace == stage::LoadTrace::Traced;
        if (traced_) qCDebug(stage::trace) << "web: GET" << url.toString();
        // Queued ahead of anything the reply posts, so "opened" comes first even for a local file.
        QMetaObject::invokeMethod(
            &context_, [this] { onStarted(); }, Qt::QueuedConnection);

        QNetworkRequest request(url);
        // Redirects may keep the scheme or move to a safer one, never from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(kMostRedirects);
        reply_ = network.get(request);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, &context_, [this] { onMetaData(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, &context_, [this] { onReadyRead(); });
        QObject::connect(reply_, &QNetworkReply::finished, &context_, [this] { onFinished(); });
    }

private:
    // The owner, held for the length of one step, or null when the step has nothing to do.
    std::shared_ptr<void> beginStep() {
        if (ended_ || !reply_) return nullptr;
        return owner_.lock();
    }

    // Reports "opened" once, before anything else; false when the request was dropped meanwhile.
    bool announce(const std::shared_ptr<void>& held) {
        if (opened_) return true;
        opened_ = true;
        if (reports_.opened) reports_.opened();
        return stillWanted(held);
    }

    void onStarted() {
        if (auto held = beginStep()) announce(held);
    }

    void onMetaData() {
        auto held = beginStep();
        if (!held || !announce(held)) return;
        bool known = false;
        qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        total_ = known && length > 0 ? length : 0;
        if (total_ > cap_) fail(tooLarge());
    }

    void onReadyRead() {
        auto held = beginStep();
        if (!held || !announce(held)) return;
        take();
    }

    void onFinished() {
        auto held = beginStep();
        if (!held || !announce(held)) return;
        int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 400) {
            QString reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            fail(QStringLiteral("HTTP %1 %2 from %3").arg(status).arg(reason, url_.toString()));
            return;
        }
        if (reply_->error() != QNetworkReply::NoError) {
            fail(reply_->errorString(), failureOf(reply_->error()));
            return;
        }
        if (!take() || !stillWanted(held)) return;
        end();
        if (traced_) qCDebug(stage::trace) << "web: got" << bytes_.size() << "bytes from" << url_.toString();
        if (reports_.done) reports_.done(bytes_);
    }

    // Moves what has arrived into the buffer; false when that ended the transfer.
    bool take() {
        qint64 arrived = reply_->bytesAvailable();
        if (arrived <= 0) return true;
        // Checked before reading, so an oversized reply is never held in memory.
        if (bytes_.size() + arrived > cap_) {
            fail(tooLarge());
            return false;
        }
        bytes_ += reply_->readAll();
        // A compressed reply's length counts the bytes on the wire, not the ones it unpacks to.
        qint64 total = bytes_.size() > total_ ? 0 : total_;
        if (reports_.progress) reports_.progress(bytes_.size(), total);
        return true;
    }

    QString tooLarge() const {
        return QStringLiteral("%1 is larger than the %2 bytes allowed").arg(url_.toString()).arg(cap_);
    }

    void fail(const QString& message, Failure failure = Failure::Io) {
        end();
        if (traced_) qCDebug(stage::trace) << "web: failed:" << message;
        if (reports_.failed) reports_.failed(failure, message);
    }

    // Stops listening to the reply and lets it go, aborting it when it is still running.
    void end() {
        ended_ = true;
        if (!reply_) return;
        QObject::disconnect(reply_, nullptr, &context_, nullptr);
        if (!reply_->isFinished()) reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }

    const qint64 cap_;
    const Reports reports_;
    std::weak_ptr<void> owner_;
    QUrl url_;
    QObject context_;                // receives the reply's signals, so they stop when the transfer goes
    QPointer<QNetworkReply> reply_;  // the network access manager may delete it first, on shutdown
    QByteArray bytes_;
    qint64 total_ = 0;
    bool opened_ = false;
    bool traced_ = true;
    bool ended_ = false;
};

class QtTextRequest final : public stage::TextRequest, public std::enable_shared_from_this<QtTextRequest> {
public:
    QtTextRequest()
        : transfer_(QtWebClient::kLargestText,
                    {
                        .opened = [this] { opened.emit(); },
                        .progress = [this](qint64 loaded, qint64 total) { progress.emit(loaded, total); },
                        .done = [this](const QByteArray& bytes) { completed.emit(asText(bytes)); },
                        .failed =
                            [this](Failure failure, const QString& message) {
                                (failure == Failure::Security ? securityError : ioError).emit(message);
                            },
                    }) {}

    void start(QNetworkAccessManager& network, const QUrl& url) {
        transfer_.start(network, url, weak_from_this());
    }

private:
    // In the encoding that a byte-order mark at the start names (UTF-16, as common editors write
    // "Unicode", or UTF-8), else UTF-8; the mark itself is dropped rather than kept as a character.
    static QString asText(const QByteArray& bytes) {
        QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        return decoder.decode(bytes);
    }

    Transfer transfer_;
};

// Whether a JPEG file runs to its end. The decoder makes up the missing rest of a cut-off file, in
// grey, rather than failing; the end-of-image marker after the last scan tells the two apart, since
// marker bytes cannot occur inside a scan's coded data.
bool jpegRunsToItsEnd(const QByteArray& bytes) {
    qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA"));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9"), lastScan) >= 0;
}

// Runs on a worker thread. A null picture means the data was refused or could not be decoded.
QImage decodeImage(QByteArray bytes, bool traced) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header gives the size before any pixel is decoded; a format that cannot tell it is refused too.
    QSize size = reader.size();
    if (!size.isValid() || size.width() > QtWebClient::kLargestImageSide ||
        size.height() > QtWebClient::kLargestImageSide) {
        if (traced) qCDebug(stage::trace) << "web: refusing a picture of size" << size;
        return {};
    }
    if (reader.format() == "jpeg" && !jpegRunsToItsEnd(bytes)) {
        if (traced) qCDebug(stage::trace) << "web: refusing a cut-off JPEG";
        return {};
    }
    QImage image;
    if (!reader.read(&image)) {
        if (traced) qCDebug(stage::trace) << "web: cannot decode a picture:" << reader.errorString();
        return {};
    }
    return image;
}

class QtImageRequest final : public stage::ImageRequest, public std::enable_shared_from_this<QtImageRequest> {
public:
    QtImageRequest()
        : transfer_(QtWebClient::kLargestImageFile,
                    {
                        .opened = {},
                        .progress = {},
                        .done =
                            [this](const QByteArray& bytes) {
                                decoding_.setFuture(QtConcurrent::run(decodeImage, bytes, traced_));
                            },
                        .failed = [this](Failure, const QString&) { failed.emit(); },
                    }) {}

    void start(QNetworkAccessManager& network, const QUrl& url, stage::LoadTrace trace) {
        traced_ = trace == stage::LoadTrace::Traced;
        // The watcher hands the picture back on this thread. Dropping the request destroys the watcher,
        // so a decode still running then finishes unheard.
        std::weak_ptr<QtImageRequest> self = weak_from_this();
        QObject::connect(&decoding_, &QFutureWatcherBase::finished, &decoding_, [this, self] {
            auto held = self.lock();
            if (!held) return;
            QImage image = decoding_.result();
            if (image.isNull())
                failed.emit();
            else
                completed.emit(image);
        });
        transfer_.start(network, url, self, trace);
    }

private:
    bool traced_ = true;
    QFutureWatcher<QImage> decoding_;
    Transfer transfer_;
};

class QtDataRequest final : public stage::DataRequest, public std::enable_shared_from_this<QtDataRequest> {
public:
    QtDataRequest()
        : transfer_(QtWebClient::kLargestDocument,
                    {
                        .opened = {},
                        .progress = {},
                        .done = [this](const QByteArray& bytes) { completed.emit(bytes); },
                        .failed = [this](Failure, const QString& message) { failed.emit(message); },
                    }) {}

    void start(QNetworkAccessManager& network, const QUrl& url) {
        transfer_.start(network, url, weak_from_this());
    }

private:
    Transfer transfer_;
};

}  // namespace

QtWebClient::QtWebClient() : network_(std::make_unique<QNetworkAccessManager>()) {
    // The limit belongs to the whole program; every picture it decodes is far below it.
    if (QImageReader::allocationLimit() != kDecoderMemoryMiB)
        QImageReader::setAllocationLimit(kDecoderMemoryMiB);
}

// The manager deletes its replies with itself. The requests hold them by guarded pointers, so they
// see the replies go and stay quiet from then on.
QtWebClient::~QtWebClient() = default;

std::shared_ptr<stage::TextRequest> QtWebClient::getText(const QUrl& url) {
    auto request = std::make_shared<QtTextRequest>();
    request->start(*network_, url);
    return request;
}

std::shared_ptr<stage::ImageRequest> QtWebClient::loadImage(const QUrl& url, stage::LoadTrace trace) {
    auto request = std::make_shared<QtImageRequest>();
    request->start(*network_, url, trace);
    return request;
}

std::shared_ptr<stage::DataRequest> QtWebClient::getData(const QUrl& url) {
    auto request = std::make_shared<QtDataRequest>();
    request->start(*network_, url);
    return request;
}

}  // namespace platform
