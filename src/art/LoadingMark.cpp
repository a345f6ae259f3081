/*
 * Hands IconBadge the camera ligature, size and colours; the base draws it.
 */
#include "art/LoadingMark.h"

#include "art/Palette.h"

namespace art {

LoadingMark::LoadingMark() : IconBadge(QStringLiteral("photo_camera"), kDiameter, kHairline, kSecondaryText) {
    name = "LoadingMark";
}

}  // namespace art
