#pragma once
// Hands an address to the device: a web page to the browser, tel: to the dialer, mailto: to the mail
// program, the store page to the store. An empty address, or "tel:" with no number, opens nothing.

#include <QUrl>

namespace stage {

enum class Window { Same, New };

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void open(const QUrl& address, Window window) = 0;
};

// Whether an address names something to open.
bool isOpenable(const QUrl& address);

}  // namespace stage
