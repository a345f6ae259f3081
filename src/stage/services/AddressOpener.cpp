#include "stage/services/AddressOpener.h"

namespace stage {

bool isOpenable(const QUrl& address) {
    if (address.isEmpty() || !address.isValid()) return false;
    // A dialer handed "tel:" alone would open with no number in it; that is a link with nothing behind it.
    if (address.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0 &&
        address.path().trimmed().isEmpty())
        return false;
    return true;
}

}  // namespace stage
