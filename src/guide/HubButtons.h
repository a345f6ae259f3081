#pragma once
// The table of the hub's buttons: for each, its name, its face, its row and column in the grid, its
// section and its icon. One row a button; the grid and the hub build everything from it.

#include <QColor>
#include <optional>
#include <vector>

#include "stage/HanShapes.h"

namespace guide {

enum class HubSection { Events, Language, Eat, Stay, Play, Living, Enquiries };

struct HubButtonRow {
    const char* name;  // eventWeb_view_btn, ...
    const char* face;  // EventCalendar, ...; "Timeline_90" for the buttons of the plain face
    int row;           // 1 to 13: the grid row K1 to K13
    unsigned x;        // the column's x
    HubSection section;
    const char* icon;      // a Material Icons ligature, or a text glyph when `glyph` is true
    bool glyph = false;    // the icon is a character of the button's language
    bool iconClip = true;  // false: the face is drawn with its caption only
    // A language button's icon and caption take the Han shapes of the language it switches to, whatever
    // the language shown; every other face takes those of the language shown.
    std::optional<stage::HanShapes> shapes = std::nullopt;
};

const std::vector<HubButtonRow>& hubButtonRows();
QColor sectionColour(HubSection s);

}  // namespace guide
