#include "app/Links.h"

#include "stage/ShortHtml.h"

namespace app {

namespace {
const QString kStorePath = QStringLiteral("/store/apps/details?id=zid.udid2.A2");
const QString kTweetPath = QStringLiteral("/intent/tweet?text=");

// The name as the card shows it, on one line.
QString plainName(const QString& nameHtml) {
    QString plain = stage::plainOf(stage::readShortHtml(nameHtml));
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return plain;
}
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

QUrl entryTweetAddress(const Deployment& d, const QString& nameHtml) {
    // The "#" goes out encoded with the rest, so that the name arrives as a hashtag.
    const QByteArray address = QByteArrayLiteral("https://") + d.tweetHost.toUtf8() + kTweetPath.toUtf8() +
                               QUrl::toPercentEncoding(QLatin1Char('#') + plainName(nameHtml));
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QUrl entryMailAddress(const QString& nameHtml) {
    const QByteArray name = QUrl::toPercentEncoding(plainName(nameHtml));
    return QUrl::fromEncoded(
        QByteArrayLiteral("mailto:?subject=") + name + QByteArrayLiteral("&body=") + name, QUrl::StrictMode);
}

}  // namespace app
