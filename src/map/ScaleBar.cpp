#include "map/ScaleBar.h"

namespace map {

mapScaleMc::mapScaleMc() {
    name = "ScaleMc01";
}

}  // namespace map
