/*
 * Shows the PDF addressed by the app root's PU in a view below the top bar, or a notice when no
 * view can be had. newsletterToLoad decides whether the address may be loaded, setUp creates the
 * view and sets a loading mark turning on each frame, and the view's loaded signal stops it. The
 * mark belongs to the app root and outlasts the page, so offGuide has to stop it too.
 */
#include "info/DialogKouhouMc.h"

#include <QDir>
#include <QFileInfo>

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/PdfLoadingMark.h"
#include "app/RemoteSettings.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "info/InfoData.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/services/PdfView.h"

namespace info {

namespace {

// The whole stage below the 64-unit top bar.
const QRectF kViewRect(0, 64, 480, 736);

const Texts kNoIssue{{
    QStringLiteral(
        "広報ひやはらを表示できません。<br>インターネットにつながる場所で、もう一度アプリを開いてください。"),
    QStringLiteral("The town newsletter cannot be shown just now.<br>Please open the app again where you are "
                   "online."),
    QStringLiteral("目前無法顯示市政公報。<br>請在可以連上網路的地方重新開啟本應用程式。"),
    QStringLiteral("目前无法显示市政公报。<br>请在可以上网的地方重新打开本应用。"),
}};

// The slash added to the folder keeps its siblings out: for /web, /web/a.pdf passes and
// /web2/a.pdf does not. cleanPath folds any ".." before the comparison.
bool inside(const QString& path, const QString& folder) {
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    if (!QDir::cleanPath(path).startsWith(root)) return false;
    // A link inside the folder may still lead out of it.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realRoot = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; the textual test above then
    // decides alone.
    return real.isEmpty() || realRoot.isEmpty() || real.startsWith(realRoot + QLatin1Char('/'));
}

}  // namespace

// Relative text is resolved against the settings file, so b.pdf beside a/settings becomes a/b.pdf,
// while a full address stays as given. A web address needs a host, and a local file counts only
// when the web space is itself a local folder holding it. Anything else gives nullopt.
std::optional<QUrl> newsletterToLoad(const QString& text, const QUrl& settingsFile, const QUrl& webSpace) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QUrl given(trimmed);
    if (!given.isValid()) return std::nullopt;
    const QUrl address = settingsFile.resolved(given);
    const QString scheme = address.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty())
        return address;
    if (address.isLocalFile() && webSpace.isLocalFile() &&
        inside(address.toLocalFile(), webSpace.toLocalFile()))
        return address;
    return std::nullopt;
}

DialogKouhouMc::DialogKouhouMc(app::AppRoot& root) : InfoPage(root, "DialogKouhouMc") {
    MaskMc = stage::make<stage::Clip>("MaskMc");
    MaskMc->addChild(pageGround());
    addChild(MaskMc);
}

DialogKouhouMc::~DialogKouhouMc() = default;

void DialogKouhouMc::setUp() {
    pdfUrl = root_.PU.value_or(QString());
    const auto& services = root_.services();
    const std::optional<QUrl> address =
        newsletterToLoad(pdfUrl, services.webAddress(QString::fromLatin1(app::kSettingsFilePath)),
                         services.deployment.webSpace);
    if (address) {
        smv = services.pdf.createView(kViewRect);
    }
    // smv is null when there is no address and also when createView returns nothing, and both lead
    // to the notice. A view exists only if address holds a value, so it can be dereferenced here.
    if (smv) {
        // Connected before load, so that a completion reported at once is not missed.
        loaded_ = smv->loaded.connect([this] { PDFLoaderCompleteFunc(); });
        smv->load(*address);
        root_.PdfLoadingMaerk->setRotation(0);
        root_.PdfLoadingMaerk->show();
        spin_ = stage()->enterFrame.connect([this] { doLoadingRote(); });
    } else {
        auto badge =
            std::make_shared<art::IconBadge>(QStringLiteral("newspaper"), 72, art::kLiving, art::kOnBar);
        badge->setPos(0, -120);
        addChild(badge);
        notice = pageText("notice", QRectF(-200, -60, 400, 120), art::kBodySize + 1, art::kText,
                          stage::Align::Center, false, true);
        notice->setHtmlText(kNoIssue.in(languageCode()));
        addChild(notice);
    }
    bindReturn(GlowOn::RollOver, [this] { offGuide(); });
}

void DialogKouhouMc::doLoadingRote() {
    root_.PdfLoadingMaerk->setRotation(root_.PdfLoadingMaerk->rotation() + kSpinStep);
}

void DialogKouhouMc::PDFLoaderCompleteFunc() {
    stopSpinner();
}

void DialogKouhouMc::stopSpinner() {
    spin_.disconnect();
    root_.PdfLoadingMaerk->setRotation(0);
    root_.PdfLoadingMaerk->hide();
}

void DialogKouhouMc::offGuide() {
    // Disconnected before the view is dropped, so that its signal cannot reach a page that is
    // closing.
    loaded_.disconnect();
    smv.reset();
    releaseReturn();
    root_.Description2_Mc->show();
    stopSpinner();
    removeFromParent();
}

}  // namespace info
