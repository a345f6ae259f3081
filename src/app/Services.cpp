/*
 * Appends a path to the web space's address: "/a/" and "/b" give "/a/b".
 */
#include "app/Services.h"

namespace app {

QUrl Services::webAddress(const QString& path) const {
    QUrl url = deployment.webSpace;
    QString base = url.path();
    while (base.endsWith(u'/')) base.chop(1);
    url.setPath(base + path);
    return url;
}

}  // namespace app
