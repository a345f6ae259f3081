#include "platform/PdfPageReader.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QPainter>
#include <QPdfDocument>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>

namespace platform {

namespace {
// How long one slice of measuring may hold the thread before the pieces asked for get their turn.
constexpr int kSliceMs = 20;
// A page the library cannot measure is taken as A4, and no side is taken as less than a point, so that
// a degenerate page can neither vanish nor blow up to a size no image can have.
const QSizeF kUnmeasured(595, 842);
constexpr double kLeastSide = 1;
}  // namespace

QSize PdfTile::pageSize(QSizeF points, double scale) {
    const double w = std::ceil(points.width() * scale), h = std::ceil(points.height() * scale);
    constexpr double kLargest = INT_MAX / 2;
    return {static_cast<int>(std::clamp(w, 1.0, kLargest)), static_cast<int>(std::clamp(h, 1.0, kLargest))};
}

QRect PdfTile::rect(QSizeF pagePoints) const {
    return QRect(column * kSide, row * kSide, kSide, kSide)
        .intersected(QRect({0, 0}, pageSize(pagePoints, scale)));
}

// The reader's other half, on the reader's thread: it owns the document and every call into the PDF
// library. The window's thread only sets `stopped` and the wish list.
class PdfReadJob final : public QObject {
    Q_OBJECT
public:
    std::atomic<bool> stopped = false;

    void setWanted(std::vector<PdfTile> tiles) {
        std::lock_guard lock(mutex_);
        wanted_ = std::move(tiles);
    }

    void open(const QByteArray& bytes) {
        if (stopped) return;
        bytes_ = bytes;
        buffer_ = std::make_unique<QBuffer>(&bytes_);
        buffer_->open(QIODevice::ReadOnly);
        document_ = std::make_unique<QPdfDocument>();
        document_->load(buffer_.get());
        count_ = document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
        if (count_ <= 0) {
            Q_EMIT failed(
                QStringLiteral("not a readable PDF (%1)").arg(static_cast<int>(document_->error())));
            return;
        }
        Q_EMIT opened(count_);
        measureSlice();
    }

    void drawWanted() {
        while (!stopped) {
            PdfTile tile;
            {
                std::lock_guard lock(mutex_);
                if (wanted_.empty()) return;
                tile = wanted_.front();
                wanted_.erase(wanted_.begin());
            }
            if (tile.page < 0 || tile.page >= static_cast<int>(sizes_.size())) continue;
            const QImage image = draw(tile);
            if (!image.isNull()) Q_EMIT drawn(tile.page, tile.scale, tile.column, tile.row, image);
        }
    }

Q_SIGNALS:
    void opened(int pageCount);
    void measured(int first, const QList<QSizeF>& sizes);
    void failed(const QString& message);
    void drawn(int page, double scale, int column, int row, const QImage& image);

private:
    // The library finds a page by walking the page tree from its start, so measuring a document of
    // hundreds of thousands of pages takes a while; it goes in slices, each reported as it ends.
    void measureSlice() {
        const int first = static_cast<int>(sizes_.size());
        QList<QSizeF> batch;
        const QDeadlineTimer slice(kSliceMs);
        while (!stopped && static_cast<int>(sizes_.size()) < count_) {
            QSizeF size = document_->pagePointSize(static_cast<int>(sizes_.size()));
            if (!size.isValid() || size.isEmpty()) size = sizes_.empty() ? kUnmeasured : sizes_.back();
            size = size.expandedTo({kLeastSide, kLeastSide});
            sizes_.push_back(size);
            batch.push_back(size);
            if (slice.hasExpired()) break;
        }
        if (stopped) return;
        Q_EMIT measured(first, batch);
        if (static_cast<int>(sizes_.size()) < count_)
            QMetaObject::invokeMethod(this, &PdfReadJob::measureSlice, Qt::QueuedConnection);
    }

    QImage draw(const PdfTile& tile) {
        const QSizeF points = sizes_[tile.page];
        const QRect part = tile.rect(points);
        if (part.isEmpty()) return {};
        QPdfDocumentRenderOptions options;
        options.setScaledSize(PdfTile::pageSize(points, tile.scale));
        // The library takes the clip's right and bottom edges for its last pixels, one short of its size,
        // and would shrink each piece by a pixel: one more each way draws it true to its neighbours.
        options.setScaledClipRect(QRect(part.topLeft(), part.size() + QSize(1, 1)));
        const QImage drawn = document_->render(tile.page, part.size(), options);
        QImage tileImage(part.size(), QImage::Format_RGB32);
        tileImage.fill(Qt::white);
        QPainter painter(&tileImage);
        painter.drawImage(0, 0, drawn);
        return tileImage;
    }

    std::mutex mutex_;
    std::vector<PdfTile> wanted_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfDocument> document_;
    int count_ = 0;
    std::vector<QSizeF> sizes_;
};

PdfReaderThreads::~PdfReaderThreads() {
    for (auto& thread : threads_) thread->wait();
}

void PdfReaderThreads::retire(std::unique_ptr<QThread> thread) {
    prune();
    threads_.push_back(std::move(thread));
}

int PdfReaderThreads::ending() {
    prune();
    return static_cast<int>(threads_.size());
}

void PdfReaderThreads::prune() {
    std::erase_if(threads_, [](const std::unique_ptr<QThread>& thread) { return thread->wait(0); });
}

PdfPageReader::PdfPageReader(std::shared_ptr<PdfReaderThreads> threads)
    : threads_(std::move(threads)), thread_(std::make_unique<QThread>()), job_(new PdfReadJob) {
    thread_->setObjectName(QStringLiteral("pdf reader"));
    job_->moveToThread(thread_.get());
    connect(thread_.get(), &QThread::finished, job_, &QObject::deleteLater);
    // Queued across the threads; whatever is still on its way when this reader goes is dropped with it.
    connect(job_, &PdfReadJob::opened, this, &PdfPageReader::opened);
    connect(job_, &PdfReadJob::measured, this, &PdfPageReader::measured);
    connect(job_, &PdfReadJob::failed, this, &PdfPageReader::failed);
    connect(job_, &PdfReadJob::drawn, this, &PdfPageReader::drawn);
    thread_->start(QThread::LowPriority);
}

PdfPageReader::~PdfPageReader() {
    job_->stopped = true;
    disconnect(job_, nullptr, this, nullptr);
    thread_->quit();
    threads_->retire(std::move(thread_));
}

void PdfPageReader::open(const QByteArray& bytes) {
    QMetaObject::invokeMethod(
        job_, [job = job_, bytes] { job->open(bytes); }, Qt::QueuedConnection);
}

void PdfPageReader::want(std::vector<PdfTile> tiles) {
    job_->setWanted(std::move(tiles));
    QMetaObject::invokeMethod(job_, &PdfReadJob::drawWanted, Qt::QueuedConnection);
}

}  // namespace platform

#include "PdfPageReader.moc"
