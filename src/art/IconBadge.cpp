/*
 * Paints a round badge into an image sized for the device and copies that image on later paints,
 * drawing it anew when the scale has moved by more than one per cent. The constructor sets up an
 * icon badge; lettered starts from the same badge and swaps in the text face. Painting is const,
 * so the image and its scale are mutable state that paintSelf alone changes.
 */
#include "art/IconBadge.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace art {

namespace {
constexpr double kRescaleTolerance = 0.01;
constexpr double kLetterShare = 0.5;
}  // namespace

IconBadge::IconBadge(const QString& ligature, double diameter, const QColor& background, const QColor& ink)
    : ligature_(ligature), diameter_(diameter), background_(background), ink_(ink) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<IconBadge> IconBadge::lettered(const QString& letters, double diameter,
                                               const QColor& background, const QColor& ink) {
    auto badge = std::make_shared<IconBadge>(letters, diameter, background, ink);
    badge->family_.clear();
    badge->glyphShare_ = kLetterShare;
    badge->bold_ = true;
    return badge;
}

QRectF IconBadge::selfBounds() const {
    return QRectF(-diameter_ / 2, -diameter_ / 2, diameter_, diameter_);
}

bool IconBadge::selfContains(QPointF local) const {
    return std::hypot(local.x(), local.y()) <= diameter_ / 2;
}

void IconBadge::paintSelf(QPainter& painter) const {
    const QTransform device = painter.deviceTransform();
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (scale <= 0) return;
    if (cache_.isNull() || std::abs(scale - cacheScale_) > kRescaleTolerance * cacheScale_) {
        // 84 units at scale 1.5 make 126 pixels; the 2 more leave one on each side for the soft
        // edge.
        const int side = std::max(1, static_cast<int>(std::ceil(diameter_ * scale)) + 2);
        cache_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.translate(side / 2.0, side / 2.0);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(background_);
        p.drawEllipse(QPointF(0, 0), diameter_ / 2, diameter_ / 2);
        QFont font;
        if (!family_.isEmpty()) font.setFamily(family_);
        font.setBold(bold_);
        font.setPixelSize(std::max(1, static_cast<int>(std::round(diameter_ * glyphShare_ * scale))));
        // The font's pixel size already contains the scale, so the scaled transform must go or the
        // letters would be enlarged twice.
        p.resetTransform();
        p.translate(side / 2.0, side / 2.0);
        p.setFont(font);
        p.setPen(ink_);
        const double half = side / 2.0;
        p.drawText(QRectF(-half, -half, side, side), Qt::AlignCenter, ligature_);
        cacheScale_ = scale;
    }
    // Back to badge units by the scale the image was drawn at: 128 pixels at 1.5 give a half of
    // about 42.67, margin included.
    const double half = cache_.width() / (2 * cacheScale_);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // At the image's own scale its pixels are copied unsmoothed and stay sharp; an image reused at
    // a slightly different scale is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(scale - cacheScale_) > 1e-9);
    painter.drawImage(QRectF(-half, -half, 2 * half, 2 * half), cache_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace art
