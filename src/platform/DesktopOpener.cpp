/*
 * Passes an address to QDesktopServices once stage::isOpenable accepts it. The caller gets no
 * result back: a refused address or a failed launch shows only in the trace output.
 */
#include "platform/DesktopOpener.h"

#include <QDesktopServices>

#include "stage/services/Trace.h"

namespace platform {

void DesktopOpener::open(const QUrl& address, stage::Window window) {
    if (!stage::isOpenable(address)) {
        qCDebug(stage::trace) << "opener: nothing to open in" << address.toString();
        return;
    }
    qCDebug(stage::trace) << "opener: opening" << address.toString()
                          << (window == stage::Window::New ? "(new window)" : "(same window)");
    if (!QDesktopServices::openUrl(address))
        qCDebug(stage::trace) << "opener: the desktop could not open" << address.toString();
}

}  // namespace platform
