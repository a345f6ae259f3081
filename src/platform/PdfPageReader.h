#pragma once
// Reads a PDF and draws pieces of its pages on a thread of its own, so that neither a document of very
// many pages nor one huge page holds up the window. The reader is made, fed and dropped on the window's
// thread. It measures the pages in short slices, reporting each slice, and between slices draws the
// pieces asked for most recently; a newer wish replaces an older one, so a fast scroll leaves no backlog.
//
// Dropping the reader waits for nothing: its thread is told to stop, finishes the page or piece in hand
// and ends, and nothing it would still have reported is delivered. The threads that are ending are
// kept by a `PdfReaderThreads` until they have ended.

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSizeF>
#include <QThread>
#include <memory>
#include <vector>

namespace platform {

class PdfReadJob;

// A square piece of a page drawn at one scale: the page's pixels at `scale` device pixels a point,
// cut into squares of `kSide`, `column` across and `row` down.
struct PdfTile {
    static constexpr int kSide = 512;  // device pixels
    int page = 0;
    double scale = 1;
    int column = 0;
    int row = 0;
    friend auto operator<=>(const PdfTile&, const PdfTile&) = default;
    // The page's size in device pixels at this tile's scale, and the tile's part of it.
    static QSize pageSize(QSizeF points, double scale);
    QRect rect(QSizeF pagePoints) const;
};

// Keeps the threads of dropped readers until they have ended. Its end waits for them: each has been told
// to stop, so that takes at most the page or piece that was in hand.
class PdfReaderThreads {
public:
    PdfReaderThreads() = default;
    PdfReaderThreads(const PdfReaderThreads&) = delete;
    PdfReaderThreads& operator=(const PdfReaderThreads&) = delete;
    ~PdfReaderThreads();
    void retire(std::unique_ptr<QThread> thread);
    // Threads told to stop that have not ended yet.
    int ending();

private:
    void prune();
    std::vector<std::unique_ptr<QThread>> threads_;
};

class PdfPageReader final : public QObject {
    Q_OBJECT
public:
    explicit PdfPageReader(std::shared_ptr<PdfReaderThreads> threads);
    ~PdfPageReader() override;

    void open(const QByteArray& bytes);
    // The tiles to draw, most wanted first, in place of those still waiting.
    void want(std::vector<PdfTile> tiles);

Q_SIGNALS:
    void opened(int pageCount);
    // The sizes in points of the pages from `first` on.
    void measured(int first, const QList<QSizeF>& sizes);
    void failed(const QString& message);
    void drawn(int page, double scale, int column, int row, const QImage& image);

private:
    std::shared_ptr<PdfReaderThreads> threads_;
    std::unique_ptr<QThread> thread_;
    PdfReadJob* job_;  // lives on the thread and is deleted there when the thread ends
};

}  // namespace platform
