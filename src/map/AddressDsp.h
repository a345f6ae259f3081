#pragma once
// The address line across the top bar in the map view: the address of the point under the finger.

#include <memory>

#include "stage/Clip.h"

namespace stage {
class TextField;
}

namespace map {

class AddressDsp : public stage::Clip {
public:
    AddressDsp();
    ~AddressDsp() override;
    std::shared_ptr<stage::TextField> AddressTb;
    void initAddressDsp();

protected:
    void setUp() override;
};

}  // namespace map
