#pragma once
// The spinner in the top bar while the newsletter loads: one drawn part, turned around its centre.

#include <memory>

#include "stage/Clip.h"

namespace stage {
class SvgPicture;
}

namespace app {

class PdfLoadingMark : public stage::Clip {
public:
    PdfLoadingMark();
    ~PdfLoadingMark() override;

    std::shared_ptr<stage::SvgPicture> LoadingObject;

protected:
    void setUp() override;
};

}  // namespace app
