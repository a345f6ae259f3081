#include "app/Links.h"

namespace app {

namespace {
const QString kStorePath = QStringLiteral("/store/apps/details?id=zid.udid2.A2");
const QString kTweetPath = QStringLiteral("/intent/tweet?text=");
}  // namespace

QUrl storePageAddress(const Deployment& d) {
    return QUrl(QStringLiteral("https://") + d.storeHost + kStorePath, QUrl::StrictMode);
}

QUrl tweetPromptAddress(const Deployment& d) {
    // The text goes out percent-encoded as UTF-8: each ideographic space as its three bytes.
    const QString text =
        QStringLiteral("灯谷原情報アプリ　ゼルク2　") + storePageAddress(d).toString() + QStringLiteral("　");
    const QByteArray address = QStringLiteral("https://").toUtf8() + d.tweetHost.toUtf8() +
                               kTweetPath.toUtf8() + QUrl::toPercentEncoding(text);
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

}  // namespace app
