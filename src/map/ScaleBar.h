#pragma once
// The scale bar in the bottom bar: 100 m of the map at zoom 1, scaled together with the zoom.

#include "stage/Clip.h"

namespace map {

class mapScaleMc : public stage::Clip {
public:
    mapScaleMc();
};

}  // namespace map
