#include "platform/QtWebClient.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/DecodeBudget.h"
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

// Where a transfer's bytes come from: the network connections of its kind, or a thread of its own for a
// local file, and how long it may take.
struct Source {
    QNetworkAccessManager& network;
    std::chrono::milliseconds timeout;
    std::shared_ptr<std::atomic<int>> localReads;  // local reads still running, over the whole client
};

// One local read, done on a thread of its own: the file's bytes up to a cap, or why there are none.
struct LocalRead {
    QByteArray bytes;
    QString error;
};

// Runs on a thread of its own, which may stay stuck in opening the file for good: it then holds nothing
// but itself. It stops as soon as it sees that nobody waits for it any more.
LocalRead readLocal(const QString& path, qint64 cap, const std::atomic<bool>& abandoned) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
    LocalRead read;
    while (!abandoned) {
        // One byte past the cap tells that the file is too large, so no more than that is ever held.
        const qint64 room = cap + 1 - read.bytes.size();
        QByteArray chunk = file.read(std::min(QtWebClient::kReadBuffer, room));
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) read.error = file.errorString();
            return read;
        }
        if (read.bytes.size() + chunk.size() > cap) return {{}, QStringLiteral("too large")};
        read.bytes += chunk;
    }
    return {};
}

// Reads the reply to one GET into memory, up to a cap, and reports how it goes to the request that
// owns it. While a report runs, that request is held, so a handler may drop its own handle safely;
// once nobody else holds the request, nothing more is reported and the reply is aborted. A transfer
// that has not ended by its deadline fails as a broken one does.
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

    void start(const Source& source, const QUrl& url, std::weak_ptr<void> owner,
               stage::LoadTrace trace = stage::LoadTrace::Traced) {
        owner_ = std::move(owner);
        url_ = url;
        traced_ = trace == stage::LoadTrace::Traced;
        if (traced_) qCDebug(stage::trace) << "web: GET" << url.toString();
        // Queued ahead of anything the reply posts, so "opened" comes first even for a local file.
        QMetaObject::invokeMethod(
            &context_, [this] { onStarted(); }, Qt::QueuedConnection);
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, &context_, [this] { onDeadline(); });
        deadline_.start(source.timeout);
        if (url.isLocalFile())
            readLocally(url.toLocalFile(), source.localReads);
        else
            fetch(source.network, url);
    }

private:
    void fetch(QNetworkAccessManager& network, const QUrl& url) {
        QNetworkRequest request(url);
        // Redirects may keep the scheme or move to a safer one, never from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(kMostRedirects);
        reply_ = network.get(request);
        // Else the network thread reads on as fast as the other side sends, whatever the cap.
        reply_->setReadBufferSize(QtWebClient::kReadBuffer);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, &context_, [this] { onMetaData(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, &context_, [this] { onReadyRead(); });
        QObject::connect(reply_, &QNetworkReply::finished, &context_, [this] { onFinished(); });
    }

    void readLocally(const QString& path, const std::shared_ptr<std::atomic<int>>& running) {
        local_ = std::make_unique<QFutureWatcher<LocalRead>>();
        QObject::connect(local_.get(), &QFutureWatcherBase::finished, &context_, [this] { onLocalRead(); });
        if (running->fetch_add(1) >= QtWebClient::kMostLocalReads) {
            running->fetch_sub(1);
            QMetaObject::invokeMethod(
                &context_, [this] { onLocalRefused(); }, Qt::QueuedConnection);
            return;
        }
        QPromise<LocalRead> promise;
        local_->setFuture(promise.future());
        abandoned_ = std::make_shared<std::atomic<bool>>(false);
        std::thread([promise = std::move(promise), path, cap = cap_, abandoned = abandoned_,
                     running]() mutable {
            promise.start();
            promise.addResult(readLocal(path, cap, *abandoned));
            promise.finish();
            running->fetch_sub(1);
        }).detach();
    }

    // The owner, held for the length of one step, or null when the step has nothing to do.
    std::shared_ptr<void> beginStep() {
        if (ended_) return nullptr;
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

    void onDeadline() {
        auto held = beginStep();
        if (!held || !announce(held)) return;
        fail(QStringLiteral("%1 took longer than the %2 ms allowed")
                 .arg(url_.toString())
                 .arg(deadline_.interval()));
    }

    void onMetaData() {
        auto held = beginStep();
        if (!held || !reply_ || !announce(held)) return;
        bool known = false;
        qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        total_ = known && length > 0 ? length : 0;
        if (total_ > cap_) fail(tooLarge());
    }

    void onReadyRead() {
        auto held = beginStep();
        if (!held || !reply_ || !announce(held)) return;
        take();
    }

    void onFinished() {
        auto held = beginStep();
        if (!held || !reply_ || !announce(held)) return;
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
        succeed();
    }

    void onLocalRead() {
        auto held = beginStep();
        if (!held || !local_ || !announce(held)) return;
        LocalRead read = local_->result();
        if (!read.error.isEmpty()) {
            fail(read.error == QLatin1String("too large")
                     ? tooLarge()
                     : QStringLiteral("%1: %2").arg(url_.toString(), read.error));
            return;
        }
        bytes_ = std::move(read.bytes);
        if (reports_.progress) reports_.progress(bytes_.size(), bytes_.size());
        if (!stillWanted(held)) return;
        succeed();
    }

    void onLocalRefused() {
        auto held = beginStep();
        if (!held || !announce(held)) return;
        fail(QStringLiteral("%1: too many local files are still being read").arg(url_.toString()));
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

    void succeed() {
        end();
        if (traced_) qCDebug(stage::trace) << "web: got" << bytes_.size() << "bytes from" << url_.toString();
        if (reports_.done) reports_.done(bytes_);
    }

    void fail(const QString& message, Failure failure = Failure::Io) {
        end();
        bytes_.clear();
        if (traced_) qCDebug(stage::trace) << "web: failed:" << message;
        if (reports_.failed) reports_.failed(failure, message);
    }

    // Stops listening to the reply and lets it go, aborting it when it is still running; a local read
    // still running is told to stop and is heard no more.
    void end() {
        ended_ = true;
        deadline_.stop();
        if (abandoned_) *abandoned_ = true;
        if (local_) QObject::disconnect(local_.get(), nullptr, &context_, nullptr);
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
    QObject context_;  // receives the reply's signals, so they stop when the transfer goes
    QTimer deadline_;
    QPointer<QNetworkReply> reply_;  // the network access manager may delete it first, on shutdown
    std::unique_ptr<QFutureWatcher<LocalRead>> local_;
    std::shared_ptr<std::atomic<bool>> abandoned_;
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

    void start(const Source& source, const QUrl& url) { transfer_.start(source, url, weak_from_this()); }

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

// A decoded picture and its own size, upright; a null picture means the data was refused or could not
// be decoded.
struct Decoded {
    QImage image;
    QSize fullSize;
};

// How much smaller than its own upright size a picture is decoded: no finer than the largest showing
// needs, in screen pixels, and never enlarged. A stretched picture keeps its aspect and enough pixels
// along both sides.
double decodeFactor(QSize upright, stage::LargestShown largest, double pixelsPerUnit) {
    double factor = largest.scale * pixelsPerUnit;
    if (!largest.box.isEmpty())
        factor = std::max(largest.box.width() * pixelsPerUnit / upright.width(),
                          largest.box.height() * pixelsPerUnit / upright.height());
    return std::min(factor, 1.0);
}

// Runs on a worker thread.
Decoded decodeImage(QByteArray bytes, bool traced, stage::LargestShown largest, double pixelsPerUnit,
                    std::shared_ptr<DecodeBudget> budget) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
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
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? size.transposed() : size;
    const double factor = decodeFactor(upright, largest, pixelsPerUnit);
    // The scaled size is the stored picture's, before it is turned upright. A JPEG is decoded straight
    // at about that size, so that a large photo is never held whole.
    const QSize shown(std::max(1, qRound(size.width() * factor)),
                      std::max(1, qRound(size.height() * factor)));
    if (factor < 1) reader.setScaledSize(shown);
    // What the decode holds at its height, four bytes a pixel: a JPEG is decoded at about the size shown,
    // other formats whole and then scaled.
    constexpr qint64 kBytesPerPixel = 4;
    const auto pixels = [](QSize s) { return qint64{s.width()} * s.height(); };
    const qint64 held = reader.format() == "jpeg" ? 2 * pixels(shown) : pixels(size) + pixels(shown);
    const DecodeBudget::Share share = budget->reserve(held * kBytesPerPixel);
    QImage image;
    if (!reader.read(&image)) {
        if (traced) qCDebug(stage::trace) << "web: cannot decode a picture:" << reader.errorString();
        return {};
    }
    return {image, upright};
}

class QtImageRequest final : public stage::ImageRequest, public std::enable_shared_from_this<QtImageRequest> {
public:
    QtImageRequest()
        : transfer_(QtWebClient::kLargestImageFile,
                    {
                        .opened = {},
                        .progress = {},
                        .done = [this](const QByteArray& bytes) { decode(bytes); },
                        .failed = [this](Failure, const QString&) { failed.emit(); },
                    }) {}

    void start(const Source& source, const QUrl& url, stage::LoadTrace trace, stage::LargestShown largest,
               double pixelsPerUnit, std::shared_ptr<DecodeBudget> budget,
               std::shared_ptr<QThreadPool> decoders) {
        traced_ = trace == stage::LoadTrace::Traced;
        budget_ = std::move(budget);
        decoders_ = std::move(decoders);
        largest_ = largest;
        pixelsPerUnit_ = pixelsPerUnit;
        // The watcher hands the picture back on this thread. Dropping the request destroys the watcher,
        // so a decode still running then finishes unheard.
        std::weak_ptr<QtImageRequest> self = weak_from_this();
        QObject::connect(&decoding_, &QFutureWatcherBase::finished, &decoding_, [this, self] {
            auto held = self.lock();
            if (!held) return;
            Decoded decoded = decoding_.result();
            if (decoded.image.isNull())
                failed.emit();
            else
                completed.emit(decoded.image, decoded.fullSize);
        });
        transfer_.start(source, url, self, trace);
    }

private:
    void decode(const QByteArray& bytes) {
        decoding_.setFuture(QtConcurrent::run(decoders_.get(), decodeImage, bytes, traced_, largest_,
                                              pixelsPerUnit_, budget_));
    }

    bool traced_ = true;
    stage::LargestShown largest_;
    double pixelsPerUnit_ = 1;
    std::shared_ptr<DecodeBudget> budget_;
    // Dropped after the watcher: a request that holds it last waits for its decodes and hears nothing of
    // them.
    std::shared_ptr<QThreadPool> decoders_;
    QFutureWatcher<Decoded> decoding_;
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

    void start(const Source& source, const QUrl& url) { transfer_.start(source, url, weak_from_this()); }

private:
    Transfer transfer_;
};

}  // namespace

// Each kind of request has a manager, and so connections, of its own: Qt opens at most six to a host
// for one manager, and requests that hang must not take those that another kind needs.
QtWebClient::QtWebClient(WebClientSettings settings)
    : settings_(std::move(settings)),
      localReads_(std::make_shared<std::atomic<int>>(0)),
      decodeBudget_(std::make_shared<DecodeBudget>(settings_.decodeBudget)),
      decoders_(std::make_shared<QThreadPool>()),
      texts_(std::make_unique<QNetworkAccessManager>()),
      images_(std::make_unique<QNetworkAccessManager>()),
      documents_(std::make_unique<QNetworkAccessManager>()) {
    decoders_->setMaxThreadCount(kDecodingThreads);
    // The limit belongs to the whole program; every picture it decodes is far below it.
    if (QImageReader::allocationLimit() != kDecoderMemoryMiB)
        QImageReader::setAllocationLimit(kDecoderMemoryMiB);
}

// The managers delete their replies with themselves. The requests hold them by guarded pointers, so
// they see the replies go and stay quiet from then on.
QtWebClient::~QtWebClient() = default;

QThreadPool& QtWebClient::decoders() const {
    return *decoders_;
}

qint64 QtWebClient::decodePeak() const {
    return decodeBudget_->peak();
}

std::shared_ptr<stage::TextRequest> QtWebClient::getText(const QUrl& url) {
    auto request = std::make_shared<QtTextRequest>();
    request->start({*texts_, settings_.textTimeout, localReads_}, url);
    return request;
}

std::shared_ptr<stage::ImageRequest> QtWebClient::loadImage(const QUrl& url, stage::LoadTrace trace,
                                                            stage::LargestShown largest) {
    auto request = std::make_shared<QtImageRequest>();
    const double pixelsPerUnit = settings_.pixelsPerUnit ? settings_.pixelsPerUnit() : 1.0;
    request->start({*images_, settings_.imageTimeout, localReads_}, url, trace, largest, pixelsPerUnit,
                   decodeBudget_, decoders_);
    return request;
}

std::shared_ptr<stage::DataRequest> QtWebClient::getData(const QUrl& url) {
    auto request = std::make_shared<QtDataRequest>();
    request->start({*documents_, settings_.documentTimeout, localReads_}, url);
    return request;
}

}  // namespace platform
