#pragma once
// A vector shape: one path with a fill and an optional outline. Shapes are plain graphics: a touch on
// one goes to the clip that holds it.

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include "stage/Clip.h"

namespace stage {

class Shape : public Clip {
public:
    Shape() = default;
    Shape(const QPainterPath& path, const QBrush& fill, const QPen& outline = Qt::NoPen);

    // A rounded or square rectangle, the most common shape on screen.
    static std::shared_ptr<Shape> rect(const QRectF& r, const QColor& fill, double radius = 0,
                                       const QPen& outline = Qt::NoPen);

    void setPath(QPainterPath path);
    const QPainterPath& path() const { return path_; }
    void setFill(const QBrush& fill);
    void setOutline(const QPen& outline);
    bool interactive() const override { return false; }

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // The outline's outer half, and its caps and mitred corners, reach past the path.
    QRectF selfPaintBounds() const override;
    std::optional<QRectF> opaqueArea() const override;
    bool selfContains(QPointF local) const override;

private:
    // A rounded rectangle made by rect(): its outer edge and corner radius.
    struct Panel {
        QRectF rect;
        double radius = 0;
        QImage corners{};
        double cornerScale = 0;
    };
    bool isPlainRect() const;
    // The area that the outline covers, made once.
    const QPainterPath& strokePath() const;
    bool paintPanel(QPainter& painter) const;

    mutable std::optional<Panel> panel_;

    QPainterPath path_;
    mutable std::optional<bool> plainRect_;
    mutable QPainterPath strokePath_;
    QBrush fill_;
    QPen outline_ = Qt::NoPen;
};

}  // namespace stage
