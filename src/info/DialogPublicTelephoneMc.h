#pragma once
// The phone book of the town's public offices: 28 rows of office, desk, address and number, each with a
// call button, in a column that scrolls with a scrollbar. The page writes its records into the hub's
// record store at set-up, fills its rows back from the store, and reads a row's call link from the store
// when its button is pressed.

#include <memory>
#include <vector>

#include "info/ColumnPage.h"

namespace info {

// A row: the office's name, its desk, the address and the number as shown, and the call button.
class GuideTelephoneMc : public stage::Clip {
public:
    GuideTelephoneMc();
    std::shared_ptr<stage::TextField> Name, Comment, Address, TelNumber;
    std::shared_ptr<stage::Clip> TellPushBtn;
};

class DialogPublicTelephoneMc : public ColumnPage {
public:
    explicit DialogPublicTelephoneMc(app::AppRoot& root);
    ~DialogPublicTelephoneMc() override;

    static constexpr int kRows = 28;

    std::shared_ptr<stage::Clip> base_Mc;
    std::vector<std::shared_ptr<GuideTelephoneMc>> rows;  // list1 to list28

    void Push(int i);

protected:
    void setUp() override;

private:
    void writeRecords();
};

}  // namespace info
