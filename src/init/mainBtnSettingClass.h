#pragma once
// The two switches of the main screen: guideBtnSetting puts it into the hub-open state (the hub, its
// Return button and the hint strip shown, the address line hidden), returnBtnSetting back into the
// map state. Each writes the labels that its state shows. No state is kept between calls.

#include "app/Language.h"

namespace app {
class AppRoot;
}

namespace init {

class mainBtnSettingClass {
public:
    void guideBtnSetting(app::AppRoot& root, app::Lang language, bool listOpen) const;
    void returnBtnSetting(app::AppRoot& root, app::Lang language, bool listOpen) const;
};

}  // namespace init
