#pragma once
// The hint strip in the top bar while the hub is open: the faces of the entry cards' map and dial
// buttons, each with a line telling what pressing it does. The icons react to nothing.

#include <memory>

#include "stage/Clip.h"

namespace stage {
class TextField;
}
namespace art {
class IconBadge;
}

namespace app {

class DescriptionMc : public stage::Clip {
public:
    DescriptionMc();
    ~DescriptionMc() override;

    std::shared_ptr<art::IconBadge> ShopMarkBtn;  // the map-mark icon
    std::shared_ptr<art::IconBadge> TellPushBtn;  // the phone icon
    std::shared_ptr<stage::TextField> Description1;
    std::shared_ptr<stage::TextField> Description2;

protected:
    void setUp() override;
};

}  // namespace app
