#pragma once
// The app's logo, made of four drawn parts: the lantern emblem, the words "GUIDE MAP", the app's
// Japanese name and the wordmark. The bottom bar shows it small; the splash shows it large.

#include <memory>

#include "stage/Clip.h"

namespace stage {
class SvgPicture;
}

namespace app {

class zelkLogoMc : public stage::Clip {
public:
    zelkLogoMc();
    ~zelkLogoMc() override;

    std::shared_ptr<stage::SvgPicture> Z_img;
    std::shared_ptr<stage::SvgPicture> Guide_Map_word;
    std::shared_ptr<stage::SvgPicture> Zelk_word;
    std::shared_ptr<stage::SvgPicture> Title_word;

protected:
    void setUp() override;
};

// The splash's title: the same four parts at the same points.
using TitleMc_501 = zelkLogoMc;

}  // namespace app
