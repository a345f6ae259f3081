#pragma once
// The sign that stands where a picture is still on its way: a quiet camera badge. It does not move, so a
// picture that never comes costs nothing while the sign waits for it.

#include "art/IconBadge.h"

namespace art {

class LoadingMark : public IconBadge {
public:
    static constexpr double kDiameter = 84;
    LoadingMark();
};

}  // namespace art
