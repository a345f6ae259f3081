#pragma once
// The guide hub: the scrolling menu of categories, links and language buttons, inside which the pages
// open. It lives for the whole run.

#include <memory>

#include "stage/Clip.h"

namespace guide {

class GuideHubMc : public stage::Clip {
public:
    GuideHubMc();
    ~GuideHubMc() override;

    std::shared_ptr<stage::Clip> MaskMc;         // the hub's backdrop beneath the grid
    std::shared_ptr<stage::Clip> GuideBtnGroup;  // the scrolling button grid
};

}  // namespace guide
