#pragma once
// Opens addresses with the desktop's own programs: the browser, the mail program, a dialer if there
// is one. On Linux this hands the address to xdg-open.

#include "stage/services/AddressOpener.h"

namespace platform {

class DesktopOpener final : public stage::AddressOpener {
public:
    // A desktop has no notion of the app's own window for a page, so both kinds of window open the same.
    void open(const QUrl& address, stage::Window window) override;
};

}  // namespace platform
