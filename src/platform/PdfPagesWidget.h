#pragma once
// The pages of a PDF, one below the other, fitted to the width, as a touch screen's document viewer
// shows them: a drag pans and flings, a pinch or the wheel zooms about the point under the fingers up to
// `kMostZoom` times the fitted width, a double tap goes back to that width, and a slim thumb shows
// where the view is while it moves.
//
// Only what is on the screen is drawn, at the screen's resolution, in tiles drawn off the window's
// thread by a `PdfPageReader`. The tiles kept come to at most `kTileBudget` pixels, or to those that the
// screen shows when it shows more, so memory follows the screen, never the size of a page or the
// number of pages.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/PdfPageReader.h"

namespace platform {

class PdfPagesWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMostZoom = 3;
    static constexpr double kWheelNotchZoom = 1.1;  // one notch zooms by about a tenth, as on the map
    // Pixels of tiles kept: 32 MiB, over four screens of 1080 x 1800.
    static constexpr qint64 kTileBudget = 32LL * PdfTile::kSide * PdfTile::kSide;

    PdfPagesWidget(std::shared_ptr<PdfReaderThreads> threads, QWidget* parent);
    ~PdfPagesWidget() override;

    void open(const QByteArray& bytes);
    // The widget's pixels to one stage unit, which sizes the thumb as the app's other scrollbars.
    void setUnit(double pixels);

    double zoom() const { return zoom_; }
    // The view's top left corner on the zoomed pages, in widget pixels.
    QPointF offset() const { return offset_; }
    int pagesMeasured() const { return static_cast<int>(sizes_.size()); }
    qint64 keptPixels() const { return keptPixels_; }
    bool thumbShown() const { return thumbShown_; }

Q_SIGNALS:
    void opened();
    void failed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Kept {
        QImage image;
        quint64 used = 0;  // the paint that last showed it
    };

    void onMeasured(int first, const QList<QSizeF>& sizes);
    void onDrawn(int page, double scale, int column, int row, const QImage& image);

    // The layout at zoom 1, in widget pixels.
    double fit() const;
    double pageTop(int page) const;
    double pageBottom(int page) const;
    double pageLeft(int page) const;
    double documentHeight() const;

    void scrollBy(QPointF delta);
    void zoomAbout(QPointF at, double zoom);
    void clampOffset();

    void grab(QPointF at, qint64 time);
    void drag(QPointF at, qint64 time);
    void letGo(qint64 time);
    void flingStep();
    void stopFling();
    void touch(QTouchEvent* event);

    void paintPage(QPainter& painter, int page, QPoint origin, QRect screen, double scale,
                   std::vector<PdfTile>& wanted);
    void paintThumbs(QPainter& painter);
    void evict();

    std::unique_ptr<PdfPageReader> reader_;
    int pageCount_ = 0;
    std::vector<QSizeF> sizes_;
    std::vector<double> heightAbove_{0.0};  // points of page height above each page, and in all
    double widest_ = 0;                     // points

    double zoom_ = 1;
    QPointF offset_;
    double unit_ = 1;

    std::map<PdfTile, Kept> kept_;
    qint64 keptPixels_ = 0;
    quint64 paints_ = 0;
    std::vector<PdfTile> wished_;

    bool dragging_ = false;
    QPointF last_;
    qint64 lastTime_ = 0;
    QPointF velocity_;  // pixels a frame
    QTimer flingTimer_;
    QTimer thumbRest_;
    bool thumbShown_ = false;

    bool pinching_ = false;
    double pinchDistance_ = 0;
    QPointF pinchCentre_;
    QPointF tapAt_;
    QElapsedTimer sinceTap_;
    bool tapMoved_ = false;
};

}  // namespace platform
