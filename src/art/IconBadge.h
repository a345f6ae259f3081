#pragma once
// A round badge with an icon from the packaged Material Icons font, named by its ligature ("place",
// "call", "hot_tub"). Plain graphics: a touch on it goes to the clip that holds it.

#include <QColor>
#include <QString>
#include <memory>

#include "stage/Clip.h"

namespace stage {
class TextField;
}

namespace art {

class IconBadge : public stage::Clip {
public:
    // Centred on its origin.
    IconBadge(const QString& ligature, double diameter, const QColor& background, const QColor& ink);
};

}  // namespace art
