#pragma once
// A round badge with an icon from the packaged Material Icons font, named by its ligature ("place",
// "call", "hot_tub"). It is drawn once at the device's resolution and then copied, since many stand on
// the map. Plain graphics: a touch on it goes to the clip that holds it.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

#include "stage/Clip.h"

namespace art {

class IconBadge : public stage::Clip {
public:
    // Centred on its origin.
    IconBadge(const QString& ligature, double diameter, const QColor& background, const QColor& ink);
    // A badge with a letter or mark of the text face instead of an icon, such as "#".
    static std::shared_ptr<IconBadge> lettered(const QString& letters, double diameter,
                                               const QColor& background, const QColor& ink);
    bool interactive() const override { return false; }

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    bool selfContains(QPointF local) const override;

private:
    QString ligature_;
    double diameter_;
    QColor background_;
    QColor ink_;
    QString family_ = QStringLiteral("Material Icons");
    double glyphShare_ = 0.62;  // of the diameter
    bool bold_ = false;
    mutable QImage cache_;
    mutable double cacheScale_ = 0;
};

}  // namespace art
