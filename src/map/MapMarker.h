#pragma once
// A marker on the town map: a pin on the marked point, a card with the place's name above it and a close
// control that removes the marker on the press, which then reaches the map as any other press does. Two
// styles share the behaviour: Pointing for most lists and the relocation page, ShelterPointMc (a green
// pin with a shelter sign) for the dental clinics and the evacuation shelters. The placer sets the
// position in map coordinates and the label, then adds the marker to the map clip; adding it again moves
// it to the top.

#include <QString>
#include <memory>

#include "stage/Clip.h"
#include "stage/Signal.h"

namespace stage {
class TextField;
}

namespace map {

enum class MarkerStyle { Pointing, ShelterPointMc };

class MapMarker : public stage::Clip {
public:
    explicit MapMarker(MarkerStyle style);
    ~MapMarker() override;

    MarkerStyle style() const { return style_; }
    stage::TextField& PointNameBox() const { return *label_; }
    // PointCloseBtn or exitPointCloseBtn by the style.
    stage::Clip& closeButton() const { return *close_; }
    stage::Clip& PointCloseBtn() const { return *close_; }
    stage::Clip& exitPointCloseBtn() const { return *close_; }
    // Writes the label (short HTML, lines joined by <br>) and fits the card around it.
    void setLabel(const QString& html);
    // PointClose / ResPointClose: removes the marker from the map.
    void close();
    void PointClose() { close(); }
    void ResPointClose() { close(); }

protected:
    void setUp() override;
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // The outlines' outer halves and the shadow at the pin's tip.
    QRectF selfPaintBounds() const override;
    bool selfContains(QPointF local) const override;

private:
    void layOut();
    QRectF cardRect() const;

    MarkerStyle style_;
    std::shared_ptr<stage::TextField> label_;
    std::shared_ptr<stage::Clip> close_;
    stage::Connection closeBinding_;
};

// The two marker classes the lists place: a place's amber pin, and an evacuation shelter's green pin
// with the shelter sign.
class Pointing final : public MapMarker {
public:
    Pointing() : MapMarker(MarkerStyle::Pointing) {}
};
class ShelterPointMc final : public MapMarker {
public:
    ShelterPointMc() : MapMarker(MarkerStyle::ShelterPointMc) {}
};

}  // namespace map
