// The web client against a real web server on the loopback interface, which the tests run themselves,
// and against local files.
#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/QtWebClient.h"

namespace {

using platform::QtWebClient;

// Runs the event loop until `condition` holds, or for at most five seconds; true when it came to hold.
bool waitUntil(const std::function<bool()>& condition) {
    constexpr int kLimitMs = 5000;
    constexpr int kWakeMs = 10;  // lets the loop look at the condition even when no event arrives
    QDeadlineTimer deadline(kLimitMs);
    QTimer wake;
    wake.start(kWakeMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QByteArray httpReply(int status, const QByteArray& reason, const QByteArray& body, bool sayLength = true,
                     const QByteArray& moreHeaders = {}) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nConnection: close\r\n";
    if (sayLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + moreHeaders + "\r\n" + body;
}

// A web server on 127.0.0.1 that answers each known path with a canned reply, then closes the
// connection. To a path it does not know, it never answers.
class CannedServer {
public:
    CannedServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
        if (!server_.listen(QHostAddress::LocalHost, 0)) ADD_FAILURE() << "cannot listen on the loopback";
    }

    void serve(const QByteArray& path, const QByteArray& reply) { replies_[path] = reply; }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    int requestsReceived() const { return requests_; }
    int connectionsOpen() const { return open_; }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++open_;
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n")) return;
                ++requests_;
                auto reply = replies_.find(request->split(' ').value(1));
                if (reply == replies_.end()) return;
                socket->write(reply->second);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                --open_;
                socket->deleteLater();
            });
        }
    }

    std::map<QByteArray, QByteArray> replies_;
    int requests_ = 0;
    int open_ = 0;
    QTcpServer server_;  // last, so that its sockets go while the counts they touch are still here
};

// Everything a text request reported, in order.
struct TextLog {
    std::vector<QString> events;
    std::vector<std::pair<qint64, qint64>> progress;
    QString text;
    QString error;
    stage::Connections connections;

    explicit TextLog(stage::TextRequest& request) {
        connections += request.opened.connect([this] { events.emplace_back("opened"); });
        connections += request.progress.connect([this](qint64 loaded, qint64 total) {
            events.push_back("progress");
            progress.emplace_back(loaded, total);
        });
        connections += request.completed.connect([this](const QString& t) {
            events.push_back("completed");
            text = t;
        });
        connections += request.ioError.connect([this](const QString& e) {
            events.push_back("ioError");
            error = e;
        });
        connections += request.securityError.connect([this](const QString& e) {
            events.push_back("securityError");
            error = e;
        });
    }
    bool ended() const {
        return !events.empty() && events.back() != QLatin1String("opened") &&
               events.back() != QLatin1String("progress");
    }
};

struct ImageLog {
    int completed = 0;
    int failed = 0;
    QSize size;
    QSize fullSize;
    QImage picture;
    stage::Connections connections;

    explicit ImageLog(stage::ImageRequest& request) {
        connections += request.completed.connect([this](const QImage& image, QSize full) {
            ++completed;
            size = image.size();
            fullSize = full;
            picture = image;
        });
        connections += request.failed.connect([this] { ++failed; });
    }
    bool ended() const { return completed + failed > 0; }
};

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture with some detail in it, so that its file is long enough to cut in the middle of the pixels.
QByteArray picture(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    return encoded(image, format);
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The start of a PNG file that claims the given size: signature and header chunk, no pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QByteArray chunk = "IHDR";
    chunk += QByteArray(13, '\0');
    qToBigEndian(width, chunk.data() + 4);
    qToBigEndian(height, chunk.data() + 8);
    chunk[12] = 8;  // bits per sample
    chunk[13] = 6;  // red, green, blue and alpha
    QByteArray out = "\x89PNG\r\n\x1a\n";
    QByteArray length(4, '\0');
    qToBigEndian(quint32{13}, length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(chunk), crc.data());
    return out + length + chunk + crc;
}

class WebClientTest : public ::testing::Test {
protected:
    CannedServer server;
    QtWebClient client;
};

TEST_F(WebClientTest, TextArrivesAfterOpenedAndProgress) {
    QByteArray body(qsizetype{200} * 1024, 'a');  // large enough to come in more than one piece
    server.serve("/text", httpReply(200, "OK", body));
    auto request = client.getText(server.url("/text"));
    TextLog log(*request);
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));

    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front(), "opened");
    EXPECT_EQ(log.events.back(), "completed");
    for (std::size_t i = 1; i + 1 < log.events.size(); ++i) EXPECT_EQ(log.events[i], "progress") << i;
    EXPECT_EQ(log.progress.back(), std::make_pair(qint64{body.size()}, qint64{body.size()}));
    EXPECT_EQ(log.text, QString::fromLatin1(body));
}

TEST_F(WebClientTest, FailuresComeAsIoErrors) {
    QByteArray justOver(QtWebClient::kLargestText + 1, 'x');
    server.serve("/missing", httpReply(404, "Not Found", "no such page"));
    server.serve("/broken", httpReply(500, "Internal Server Error", ""));
    server.serve("/long-unannounced", httpReply(200, "OK", justOver, false));
    server.serve("/long-announced", httpReply(200, "OK", justOver));
    struct Case {
        const char* path;
        const char* inMessage;
    };
    for (const Case& c : {Case{"/missing", "404"}, Case{"/broken", "500"},
                          Case{"/long-unannounced", "larger"}, Case{"/long-announced", "larger"}}) {
        SCOPED_TRACE(c.path);
        auto request = client.getText(server.url(c.path));
        TextLog log(*request);
        ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
        EXPECT_EQ(log.events.back(), "ioError");
        EXPECT_TRUE(log.error.contains(QLatin1String(c.inMessage))) << log.error.toStdString();
    }
}

TEST_F(WebClientTest, RefusedConnectionIsAnIoError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    quint16 port = closed.serverPort();
    closed.close();
    auto request = client.getText(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    TextLog log(*request);
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.events.back(), "ioError");
}

TEST_F(WebClientTest, RedirectToLocalFileIsNotFollowed) {
    QTemporaryDir dir;
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("not for the web");
    secret.close();
    QByteArray location = "Location: " + QUrl::fromLocalFile(secret.fileName()).toEncoded() + "\r\n";
    server.serve("/away", httpReply(302, "Found", "", true, location));
    auto request = client.getText(server.url("/away"));
    TextLog log(*request);
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_NE(log.events.back(), "completed") << log.text.toStdString();
}

TEST_F(WebClientTest, LocalFileTextIsReadInTheEncodingItsByteOrderMarkNames) {
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("caf\xC3\xA9 \xE2\x98\x95");
    auto inUtf16 = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 without one", text.toUtf8()},
        // What common editors write when asked for "Unicode".
        {"UTF-16 little-endian", inUtf16(QStringConverter::Utf16LE)},
        {"UTF-16 big-endian", inUtf16(QStringConverter::Utf16BE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath("news.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        auto request = client.getText(QUrl::fromLocalFile(file.fileName()));
        TextLog log(*request);
        ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
        EXPECT_EQ(log.events.front(), "opened");
        EXPECT_EQ(log.events.back(), "completed");
        EXPECT_EQ(log.text, text);
    }

    auto missing = client.getText(QUrl::fromLocalFile(dir.filePath("gone.txt")));
    TextLog missingLog(*missing);
    ASSERT_TRUE(waitUntil([&] { return missingLog.ended(); }));
    EXPECT_EQ(missingLog.events.back(), "ioError");
}

TEST_F(WebClientTest, DroppedRequestIsAbortedAndSilent) {
    int heardAfterDrop = 0;
    {
        auto text = client.getText(server.url("/never"));
        auto image = client.loadImage(server.url("/never-either"), stage::LoadTrace::Traced, {});
        TextLog textLog(*text);
        ImageLog imageLog(*image);
        // Until the requests are on the wire, the client may keep an idle connection open for the next one.
        ASSERT_TRUE(waitUntil([&] { return server.requestsReceived() == 2; }));
        textLog.connections.clear();
        imageLog.connections.clear();
        auto countText = text->completed.connect([&](const QString&) { ++heardAfterDrop; });
        auto countError = text->ioError.connect([&](const QString&) { ++heardAfterDrop; });
        auto countFailed = image->failed.connect([&] { ++heardAfterDrop; });
        text.reset();
        image.reset();
    }
    // The server sees both connections closed: the replies were aborted, not left to hang.
    EXPECT_TRUE(waitUntil([&] { return server.connectionsOpen() == 0; }));
    EXPECT_EQ(heardAfterDrop, 0);
}

TEST_F(WebClientTest, HandlerMayDropItsOwnRequest) {
    server.serve("/text", httpReply(200, "OK", QByteArray(qsizetype{100} * 1024, 'b')));
    auto request = client.getText(server.url("/text"));
    int progressCalls = 0;
    bool ended = false;
    auto onProgress = request->progress.connect([&](qint64, qint64) {
        ++progressCalls;
        request.reset();
    });
    auto onDone = request->completed.connect([&](const QString&) { ended = true; });
    ASSERT_TRUE(waitUntil([&] { return progressCalls > 0; }));
    EXPECT_TRUE(waitUntil([&] { return server.connectionsOpen() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(progressCalls, 1);
    EXPECT_FALSE(ended);

    server.serve("/tiny.png", httpReply(200, "OK", picture(2, 2, "PNG")));
    auto image = client.loadImage(server.url("/tiny.png"), stage::LoadTrace::Traced, {});
    auto onImage = image->completed.connect([&](const QImage&, QSize) { image.reset(); });
    EXPECT_TRUE(waitUntil([&] { return !image; }));
}

TEST(WebClientShutdownTest, DestroyingTheClientSilencesItsRequests) {
    CannedServer server;
    auto client = std::make_unique<QtWebClient>();
    auto text = client->getText(server.url("/never"));
    TextLog log(*text);
    ASSERT_TRUE(waitUntil([&] { return server.requestsReceived() == 1; }));
    std::size_t eventsBefore = log.events.size();
    client.reset();
    EXPECT_TRUE(waitUntil([&] { return server.connectionsOpen() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events.size(), eventsBefore);
    text.reset();  // after its client: must not touch what has gone
}

TEST_F(WebClientTest, ImagesDecodeWithinTheLimits) {
    QByteArray goodPng = picture(20, 10, "PNG");
    QByteArray goodJpeg = picture(64, 48, "JPEG");
    struct Case {
        const char* path;
        QByteArray body;
        QSize size;  // invalid: the picture must fail
    };
    const std::vector<Case> cases = {
        {"/good.png", goodPng, QSize(20, 10)},
        {"/good.jpg", goodJpeg, QSize(64, 48)},
        {"/widest.png", picture(QtWebClient::kLargestImageSide, 1, "PNG"),
         QSize(QtWebClient::kLargestImageSide, 1)},
        {"/too-wide.png", picture(QtWebClient::kLargestImageSide + 1, 1, "PNG"), QSize()},
        {"/too-tall.png", picture(1, QtWebClient::kLargestImageSide + 1, "PNG"), QSize()},
        {"/enormous.png", pngHeaderOnly(10000, 10000), QSize()},
        {"/cut.png", goodPng.left(goodPng.size() / 2), QSize()},
        {"/cut.jpg", goodJpeg.left(goodJpeg.size() * 3 / 4), QSize()},
        {"/text.png", "this is not a picture at all", QSize()},
        {"/empty.png", "", QSize()},
    };
    for (const Case& c : cases) server.serve(c.path, httpReply(200, "OK", c.body));
    server.serve("/missing.png", httpReply(404, "Not Found", goodPng));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = client.loadImage(server.url(c.path), stage::LoadTrace::Traced, {});
        ImageLog log(*request);
        ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
        EXPECT_EQ(log.completed + log.failed, 1);
        if (c.size.isValid()) {
            EXPECT_EQ(log.completed, 1);
            EXPECT_EQ(log.size, c.size);
        } else {
            EXPECT_EQ(log.failed, 1);
        }
    }
    // A missing picture fails; loaded silently, it leaves nothing in the debug trace.
    QLoggingCategory::setFilterRules(QStringLiteral("zelk2.trace.debug=true"));
    static QStringList traced;
    traced.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (QByteArrayView(context.category) == "zelk2.trace") traced << message;
        });
    for (const auto trace : {stage::LoadTrace::Silent, stage::LoadTrace::Traced}) {
        traced.clear();
        auto missing = client.loadImage(server.url("/missing.png"), trace, {});
        ImageLog missingLog(*missing);
        ASSERT_TRUE(waitUntil([&] { return missingLog.ended(); }));
        EXPECT_EQ(missingLog.failed, 1);
        EXPECT_EQ(traced.isEmpty(), trace == stage::LoadTrace::Silent) << traced.join(u'\n').toStdString();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(WebClientTest, ImageDroppedWhileDecodingIsSilent) {
    QTemporaryDir dir;
    QFile file(dir.filePath("big.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QImage big(QtWebClient::kLargestImageSide, QtWebClient::kLargestImageSide, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);  // plain, so the file is small, yet decoding it takes a while
    file.write(encoded(big, "PNG"));
    file.close();

    QThreadPool& workers = client.decoders();
    workers.waitForDone();
    auto request = client.loadImage(QUrl::fromLocalFile(file.fileName()), stage::LoadTrace::Traced, {});
    ImageLog log(*request);
    ASSERT_TRUE(waitUntil([&] { return workers.activeThreadCount() > 0 || log.ended(); }));
    ASSERT_FALSE(log.ended()) << "the decode ended before the test could drop it";
    request.reset();
    workers.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(log.ended());
}

// Requests to a path that is never answered, by a client whose deadlines are short.
class DeadlineTest : public ::testing::Test {
protected:
    static platform::WebClientSettings shortDeadlines() {
        using std::chrono::milliseconds;
        return {.textTimeout = milliseconds(100),
                .imageTimeout = milliseconds(150),
                .documentTimeout = milliseconds(200),
                .pixelsPerUnit = {}};
    }
    CannedServer server;
    QtWebClient client{shortDeadlines()};
};

TEST_F(DeadlineTest, EachKindEndsAtItsDeadlineAsOnAFailure) {
    auto text = client.getText(server.url("/never"));
    auto image = client.loadImage(server.url("/never"), stage::LoadTrace::Traced, {});
    auto data = client.getData(server.url("/never"));
    TextLog textLog(*text);
    ImageLog imageLog(*image);
    QString dataError;
    auto onData = data->failed.connect([&](const QString& message) { dataError = message; });
    ASSERT_TRUE(waitUntil([&] { return textLog.ended() && imageLog.ended() && !dataError.isEmpty(); }));
    EXPECT_EQ(textLog.events.back(), "ioError");
    EXPECT_TRUE(textLog.error.contains(QLatin1String("100 ms"))) << textLog.error.toStdString();
    EXPECT_EQ(imageLog.failed, 1);
    EXPECT_TRUE(dataError.contains(QLatin1String("200 ms"))) << dataError.toStdString();
    EXPECT_TRUE(waitUntil([&] { return server.connectionsOpen() == 0; }));
}

TEST_F(WebClientTest, StalledTextRequestsHoldBackNoPhotoAndNoDocument) {
    // The curry list asks for its file at each opening and holds the request to its end: six openings
    // against a server that never answers take every connection Qt opens to one host.
    std::vector<std::shared_ptr<stage::TextRequest>> stalled;
    for (int i = 0; i < 6; ++i) stalled.push_back(client.getText(server.url("/never")));
    ASSERT_TRUE(waitUntil([&] { return server.requestsReceived() == 6; }));
    server.serve("/photo.png", httpReply(200, "OK", picture(4, 3, "PNG")));
    server.serve("/news.pdf", httpReply(200, "OK", "%PDF-1.4 or so"));
    auto photo = client.loadImage(server.url("/photo.png"), stage::LoadTrace::Traced, {});
    auto document = client.getData(server.url("/news.pdf"));
    ImageLog photoLog(*photo);
    QByteArray documentBytes;
    auto onDocument = document->completed.connect([&](const QByteArray& bytes) { documentBytes = bytes; });
    ASSERT_TRUE(waitUntil([&] { return photoLog.ended() && !documentBytes.isEmpty(); }));
    EXPECT_EQ(photoLog.size, QSize(4, 3));
    EXPECT_EQ(documentBytes, "%PDF-1.4 or so");
}

// A web server on its own thread that answers one request with a body without end, as fast as the
// client takes it. It reports once whether the client stopped taking bytes while the test kept the
// main thread busy, then sends on until the client closes, a budget is spent, or a bound passes.
class EndlessServer {
public:
    explicit EndlessServer(qint64 budget) : budget_(budget) {
        thread_ = std::thread([this] { run(); });
        listening_.acquire();
    }
    ~EndlessServer() { thread_.join(); }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/endless").arg(port_.load())); }
    qint64 sent() const { return sent_; }
    bool closedByClient() const { return closed_; }
    bool finished() const { return finished_; }
    // Waits, without running the event loop, until the client stopped taking bytes or the budget
    // was spent; true when the client stopped, with what had been sent by then.
    bool heldBack(qint64* sentBy) {
        if (!stopped_.tryAcquire(1, kBoundMs)) return false;
        *sentBy = heldAt_;
        return held_;
    }

private:
    static constexpr int kBoundMs = 10'000;
    static constexpr int kStillMs = 300;  // the client took nothing for this long: it is holding back

    void run() {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port_ = server.serverPort();
        listening_.release();
        auto reportStop = [this](bool held) {
            if (reported_) return;
            reported_ = true;
            held_ = held;
            heldAt_ = sent_.load();
            stopped_.release();
        };
        if (server.waitForNewConnection(kBoundMs)) {
            QTcpSocket* socket = server.nextPendingConnection();
            QByteArray head;
            while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(kBoundMs))
                head += socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(qsizetype{64} * 1024, 'z');
            qint64 written = 0;
            while (sent_ < budget_) {
                if (socket->bytesToWrite() < chunk.size()) {
                    socket->write(chunk);
                    written += chunk.size();
                }
                const bool moved = socket->waitForBytesWritten(reported_ ? kBoundMs : kStillMs);
                sent_ = written - socket->bytesToWrite();
                if (socket->state() != QAbstractSocket::ConnectedState) {
                    closed_ = true;
                    break;
                }
                if (!moved) {
                    if (reported_) break;
                    reportStop(true);
                }
            }
            delete socket;
        }
        reportStop(false);
        finished_ = true;
    }

    const qint64 budget_;
    std::thread thread_;
    QSemaphore listening_;
    QSemaphore stopped_;
    std::atomic<quint16> port_ = 0;
    std::atomic<qint64> sent_ = 0;
    std::atomic<bool> closed_ = false;
    std::atomic<bool> finished_ = false;
    bool reported_ = false;  // of the server's thread only
    std::atomic<bool> held_ = false;
    std::atomic<qint64> heldAt_ = 0;
};

TEST(WebClientEndlessTest, EndlessReplyIsNeverHeldBeyondItsCap) {
    constexpr qint64 kCap = QtWebClient::kLargestImageFile;
    EndlessServer server(kCap + (qint64{32} << 20));
    QtWebClient client;
    auto request = client.loadImage(server.url(), stage::LoadTrace::Traced, {});
    ImageLog log(*request);
    ASSERT_TRUE(waitUntil([&] { return server.sent() > 0; }));
    // The screen is busy for a while and reads nothing: the network must stop taking bytes meanwhile,
    // rather than pile them up for it.
    qint64 sentWhileBusy = 0;
    EXPECT_TRUE(server.heldBack(&sentWhileBusy)) << sentWhileBusy << " bytes sent";
    EXPECT_LT(sentWhileBusy, kCap);
    ASSERT_TRUE(waitUntil([&] { return log.ended() && server.finished(); }));
    EXPECT_EQ(log.failed, 1);
    EXPECT_TRUE(server.closedByClient());
    // What passed the cap before the abort is what lies in the read buffer and the sockets' queues.
    EXPECT_LT(server.sent(), kCap + (qint64{12} << 20));
}

TEST_F(DeadlineTest, LocalFileThatBlocksWhenOpenedTimesOutAndHoldsBackNoOtherRead) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("photo.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile text(dir.filePath("news.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("fresh");
    text.close();
    QFile png(dir.filePath("good.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(picture(5, 4, "PNG"));
    png.close();

    // Opening a pipe that nobody writes to never returns.
    auto blocked = client.loadImage(QUrl::fromLocalFile(pipe), stage::LoadTrace::Traced, {});
    ImageLog blockedLog(*blocked);
    auto other = client.loadImage(QUrl::fromLocalFile(png.fileName()), stage::LoadTrace::Traced, {});
    ImageLog otherLog(*other);
    auto news = client.getText(QUrl::fromLocalFile(text.fileName()));
    TextLog newsLog(*news);
    ASSERT_TRUE(waitUntil([&] { return otherLog.ended() && newsLog.ended(); }));
    EXPECT_EQ(otherLog.size, QSize(5, 4));
    EXPECT_EQ(newsLog.text, "fresh");
    ASSERT_TRUE(waitUntil([&] { return blockedLog.ended(); }));
    EXPECT_EQ(blockedLog.failed, 1);

    // A writer that comes and goes lets the read given up on end by itself. It can only open once the
    // read is waiting in its own open, which a loaded machine may not have reached yet.
    int writer = -1;
    EXPECT_TRUE(waitUntil([&] {
        writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    if (writer >= 0) ::close(writer);
}

TEST_F(WebClientTest, LocalFileWithoutEndIsCutAtItsCap) {
    // A web space's file may be a device that never ends, as a folder's photo that links to one.
    QTemporaryDir dir;
    const QString endless = dir.filePath("photo.jpg");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    auto text = client.getText(QUrl::fromLocalFile(endless));
    TextLog textLog(*text);
    auto image = client.loadImage(QUrl::fromLocalFile(endless), stage::LoadTrace::Traced, {});
    ImageLog imageLog(*image);
    ASSERT_TRUE(waitUntil([&] { return textLog.ended() && imageLog.ended(); }));
    EXPECT_EQ(textLog.events.back(), "ioError");
    EXPECT_TRUE(textLog.error.contains(QString::number(QtWebClient::kLargestText)))
        << textLog.error.toStdString();
    EXPECT_EQ(imageLog.failed, 1);
}

// A JPEG file whose header says that the picture is to be turned a quarter clockwise to stand upright.
QByteArray turnedJpeg(const QImage& stored) {
    QByteArray exif("Exif\0\0II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    QByteArray segment("\xFF\xE1", 2);
    segment += char(0);
    segment += char(exif.size() + 2);
    QByteArray jpeg = encoded(stored, "JPEG");
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

TEST_F(WebClientTest, PicturesAreDecodedNoFinerThanTheyAreShownAndUpright) {
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::white);
    for (int y = 0; y < 50; ++y)  // a red block at the stored top left; upright, at the top right
        for (int x = 0; x < 100; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
    server.serve("/large.jpg", httpReply(200, "OK", picture(2000, 1600, "JPEG")));
    server.serve("/small.png", httpReply(200, "OK", picture(20, 10, "PNG")));
    server.serve("/turned.jpg", httpReply(200, "OK", turnedJpeg(stored)));
    struct Case {
        const char* path;
        stage::LargestShown largest;
        double pixelsPerUnit;
        QSize decoded, full;
    };
    const Case cases[] = {
        {"/large.jpg", {.box = QSizeF(250, 200), .scale = 1}, 2, QSize(500, 400), QSize(2000, 1600)},
        {"/large.jpg", {.box = QSizeF(), .scale = 0.3}, 1.5, QSize(900, 720), QSize(2000, 1600)},
        {"/large.jpg", {.box = QSizeF(), .scale = 1}, 1, QSize(2000, 1600), QSize(2000, 1600)},
        {"/small.png", {.box = QSizeF(250, 200), .scale = 1}, 2, QSize(20, 10), QSize(20, 10)},
        {"/turned.jpg", {.box = QSizeF(), .scale = 1}, 1, QSize(200, 400), QSize(200, 400)},
        {"/turned.jpg", {.box = QSizeF(50, 100), .scale = 1}, 1, QSize(50, 100), QSize(200, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.decoded.width()));
        QtWebClient sized({.pixelsPerUnit = [&c] { return c.pixelsPerUnit; }});
        auto request = sized.loadImage(server.url(c.path), stage::LoadTrace::Traced, c.largest);
        ImageLog log(*request);
        ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
        ASSERT_EQ(log.completed, 1);
        EXPECT_EQ(log.size, c.decoded);
        EXPECT_EQ(log.fullSize, c.full);
        if (QByteArrayView(c.path) == "/turned.jpg") {
            const QSize s = log.picture.size();
            EXPECT_GT(qRed(log.picture.pixel(s.width() - 2, 1)), 200);
            EXPECT_LT(qGreen(log.picture.pixel(s.width() - 2, 1)), 80);
            EXPECT_GT(qGreen(log.picture.pixel(1, 1)), 200);
        }
    }
}

// Asks `client` for the served plain picture `count` times at once, for a 100 x 100 box, and waits until
// every one of them has arrived.
void loadTogether(QtWebClient& client, const CannedServer& server, int count) {
    std::vector<std::shared_ptr<stage::ImageRequest>> requests;
    std::vector<std::unique_ptr<ImageLog>> logs;
    for (int i = 0; i < count; ++i) {
        requests.push_back(client.loadImage(server.url("/plain.png"), stage::LoadTrace::Traced,
                                            {.box = QSizeF(100, 100), .scale = 1}));
        logs.push_back(std::make_unique<ImageLog>(*requests.back()));
    }
    ASSERT_TRUE(waitUntil(
        [&] { return std::all_of(logs.begin(), logs.end(), [](const auto& log) { return log->ended(); }); }));
    for (const auto& log : logs) EXPECT_EQ(log->completed, 1);
}

TEST_F(WebClientTest, PicturesDecodedWholeAtOnceStayWithinTheDecodeBudget) {
    // A PNG cannot shrink while it decodes: each of these holds its 1024 x 1024 pixels whole, about 4 MiB,
    // and the budget has room for one at a time.
    QImage plain(1024, 1024, QImage::Format_RGB32);
    plain.fill(QColor(0x2E, 0x8B, 0x6A));
    server.serve("/plain.png", httpReply(200, "OK", encoded(plain, "PNG")));
    constexpr qint64 kBudget = qint64{6} << 20;
    QtWebClient budgeted({.pixelsPerUnit = {}, .decodeBudget = kBudget});
    loadTogether(budgeted, server, 8);
    EXPECT_GE(budgeted.decodePeak(), qint64{4} << 20);
    EXPECT_LE(budgeted.decodePeak(), kBudget);
}

// However many pictures arrive together, and however many cores the machine has, only a few are decoded
// at one time, each holding its pixels whole for a moment.
TEST_F(WebClientTest, PicturesArrivingTogetherAreDecodedAFewAtATime) {
    QImage plain(1024, 1024, QImage::Format_RGB32);
    plain.fill(QColor(0x8B, 0x2E, 0x6A));
    server.serve("/plain.png", httpReply(200, "OK", encoded(plain, "PNG")));
    loadTogether(client, server, 12);
    // Each decode holds the whole picture and the scaled one, four bytes a pixel.
    constexpr qint64 kOneDecode = (1024 * 1024 + 100 * 100) * 4;
    EXPECT_GE(client.decodePeak(), kOneDecode);
    EXPECT_LE(client.decodePeak(), QtWebClient::kDecodingThreads * kOneDecode);
}

}  // namespace
