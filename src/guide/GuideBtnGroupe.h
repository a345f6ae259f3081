#pragma once
// The hub's button grid: eight headings, seven rules and the buttons of seven sections, each button a
// tile in its section's colour with an icon above its caption. The grid scrolls inside the hub; its
// buttons act on a click. The table of buttons (name, face, row, column, icon) is in HubButtons.cpp.

#include <QColor>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "stage/Clip.h"

namespace stage {
class TextField;
class Shape;
}  // namespace stage

namespace guide {

struct HubButtonRow;

// A hub button's face: its tile, the icon BottanLogo and the caption BtnNameTb. Icon and caption take no
// touches, so a touch on either is a touch on the button. The icon stands where it is whatever the
// caption: a long caption takes a second line below it, then a smaller size, never the icon's place.
class HubButton : public stage::Clip {
public:
    static constexpr double kSide = 104;

    // The face of one row of the table of buttons.
    HubButton(const HubButtonRow& row, const QColor& colour);
    const QString& face() const { return face_; }
    stage::TextField& BtnNameTb() const { return *caption_; }
    std::shared_ptr<stage::Clip> BottanLogo;  // absent on the faces drawn with the caption only

protected:
    void setUp() override;

private:
    QString face_;
    std::shared_ptr<stage::TextField> caption_;
};

class GuideBtnGroupe : public stage::Clip {
public:
    GuideBtnGroupe();
    ~GuideBtnGroupe() override;

    // Layout constants of the grid.
    static constexpr unsigned C1 = 80;                                // heading below the row above it
    static constexpr unsigned C2 = 40;                                // rule below its heading
    static constexpr unsigned C3 = 118;                               // row step within a section
    static constexpr unsigned R1 = 62, R2 = 181, R3 = 300, R4 = 419;  // the four column x values
    static constexpr unsigned TecfX = 26;
    static constexpr unsigned HrX = 20;
    std::array<int, 13> K{};  // K1 to K13, the row y values

    std::array<std::shared_ptr<stage::TextField>, 8> GuideTB;  // GuideTB01 to GuideTB08
    std::array<std::shared_ptr<stage::Clip>, 7> HR;            // HR01 to HR07
    // The buttons by name (eventWeb_view_btn, ...).
    std::map<QString, std::shared_ptr<HubButton>> buttons;
    HubButton& button(const QString& buttonName) const { return *buttons.at(buttonName); }

protected:
    void setUp() override;

private:
    std::shared_ptr<stage::Shape> backing_;
};

}  // namespace guide
