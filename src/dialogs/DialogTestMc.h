#pragma once
// An empty list shell: a title bar drawn into its art, a title field of its own and a backdrop, a content
// clip with nothing in it, and the close through the pages' Return button. Nothing in the guide opens it.

#include <memory>

#include "stage/Clip.h"
#include "stage/Signal.h"

namespace app {
class AppRoot;
}
namespace stage {
class TextField;
}
namespace guide {
class TitleBar;
}

namespace dialogs {

class DialogTestMc : public stage::Clip {
public:
    explicit DialogTestMc(app::AppRoot& root);
    ~DialogTestMc() override;

    std::shared_ptr<guide::TitleBar> CloseBtn;  // of class CloseMc
    std::shared_ptr<stage::TextField> GuideTameTb;
    std::shared_ptr<stage::Clip> MaskMc;
    std::shared_ptr<stage::Clip> McName;
    int X03 = 0;
    int Y03 = 10;

    void offGuide();

protected:
    void setUp() override;

private:
    app::AppRoot& root_;
    stage::Connection release_;
};

}  // namespace dialogs
