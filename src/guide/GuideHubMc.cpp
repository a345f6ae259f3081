#include "guide/GuideHubMc.h"

#include <QUrl>
#include <cmath>

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/Links.h"
#include "app/MainButton.h"
#include "art/Palette.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/ListChrome.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/ScaleBar.h"
#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/TextField.h"
#include "stage/services/AddressOpener.h"
#include "stage/services/KeyValueStore.h"

namespace guide {

namespace {
// The hub stands at the stage centre; its backdrop covers the screen, and the grid starts below the top bar.
const QRectF kBackdrop(-320, -400, 640, GuideHubMc::MaskH);
constexpr QPointF kGridAt(-240, -284);
const QString kMakerSubject = QStringLiteral("ゼルク２について");
const QString kTweetPath = QStringLiteral("/intent/tweet?text=@quenty");
}  // namespace

GuideHubMc::GuideHubMc(app::AppRoot& root) : root_(root) {
    name = "GuideHub";
    MaskMc = std::make_shared<stage::Clip>();
    MaskMc->name = "MaskMc";
    MaskMc->addChild(stage::Shape::rect(kBackdrop, art::kPage));
    GuideBtnGroup = std::make_shared<GuideBtnGroupe>();
    GuideBtnGroup->setPos(kGridAt);
    addChild(MaskMc);
    addChild(GuideBtnGroup);
}

GuideHubMc::~GuideHubMc() = default;

void GuideHubMc::clickOf(const char* button, std::function<void()> action) {
    connections_ += GuideBtnGroup->button(QString::fromLatin1(button))
                        .clicked.connect([action = std::move(action)](stage::PointerEvent&) { action(); });
}

void GuideHubMc::setUp() {
    MaskMc->setPos(0, 0);
    MaskMc->setHeight(MaskH);
    CenterX = 0;
    clickOf("eventWeb_view_btn", [this] { onEventWebGuide(); });
    clickOf("FaceBook_Link_btn", [this] { onFacebookLink(); });
    clickOf("MailTo_btn", [this] { onMailTo(); });
    clickOf("Twitter_btn", [this] { onTweet(); });
    clickOf("Evaluation_Link_btn", [this] { onEvaluation(); });
    clickOf("to_Japanese_btn", [this] { onJapanese(); });
    clickOf("to_English_btn", [this] { onEnglish(); });
    clickOf("to_Taiwan_btn", [this] { onChainese(); });
    clickOf("to_Chainese_btn", [this] { onSimplifieChainese(); });
    // Every other button opens the page that the app's table gives for it, looked up at the click.
    for (const auto& [buttonName, button] : GuideBtnGroup->buttons) {
        connections_ += button->clicked.connect([this, key = buttonName](stage::PointerEvent&) {
            auto it = pages.find(key);
            if (it != pages.end() && it->second) openPage(it->second());
        });
    }
    stage::FlickScroller::Settings s;
    s.y = {true, 0, AreaUp, 1, AreaUpOffSet};
    s.rub = rub;
    s.form = stage::FlickScroller::Form::Hub;
    s.limitChain = stage::FlickScroller::LimitChain::PerAxis;
    s.onPress = [this](stage::FlickScroller& f) {
        // The bottom limit follows the grid's drawn height at each press.
        const int down = static_cast<int>(std::trunc(-(GuideBtnGroup->height() - FacterNum)));
        f.settings().y.low = down;
        f.settings().y.lowRest = down + 1;
    };
    scroller = std::make_unique<stage::FlickScroller>(*stage(), GuideBtnGroup, s);
    s.onPress(*scroller);
    // Last, every declared record field to "" or 0.
    records.clear();
}

void GuideHubMc::mappointFunc() {
    root_.MainCont->show();
    root_.ScaleMc01->show();
    root_.AddressDspMc->show();
    root_.GuideHub->hide();
    root_.MainBtn02->hide();
    root_.MainBtn03->show();
    root_.MainBtn04->show();
    root_.Description2_Mc->hide();
    root_.listCloseMc->hide();
    root_.gomiCloseMc->hide();
    root_.MainBtn03Use = false;
}

void GuideHubMc::AllMarkDsp(listHeader& header) {
    // There is no Simplified Chinese message of its own: language 4 shows the Japanese one.
    static const app::LangText kAllShown{"全施設が地図に表示されました。", "It is displayed on the map",
                                         "所有的屬性顯示在地圖上", "全施設が地図に表示されました。",
                                         std::nullopt};
    header.listTopTB->setHtmlText(kAllShown.pick(root_.Language()));
}

void GuideHubMc::openPage(const stage::ClipPtr& page) {
    if (!page) return;
    root_.listCloseMc->show();
    page->setPos(CenterX, CenterX);
    addChild(page);
    root_.listUse = true;
}

void GuideHubMc::switchLanguage(app::Lang lang) {
    root_.setLanguage(lang);
    root_.MsgBoxLanguage = app::codeOf(lang);
    root_.services().store.writeUInt(QStringLiteral("MsgBoxLanguage"), app::codeOf(lang));
    langPack::SwitchPack(lang).LanFunc(*this, root_.mapBox(), root_);
}

void GuideHubMc::onEventWebGuide() {
    QUrl blog = root_.services().deployment.eventBlog;
    blog.setPath(QStringLiteral("/"));
    root_.services().opener.open(blog, stage::Window::Same);
}

void GuideHubMc::onFacebookLink() {
    root_.services().opener.open(root_.services().deployment.socialPage, stage::Window::Same);
}

void GuideHubMc::onMailTo() {
    // The subject goes out percent-encoded, as every text in an address does.
    const QByteArray address = "mailto:" + root_.services().deployment.makerMail.toUtf8() +
                               "?subject=" + QUrl::toPercentEncoding(kMakerSubject);
    root_.services().opener.open(QUrl::fromEncoded(address), stage::Window::Same);
}

void GuideHubMc::onTweet() {
    const QString address = QStringLiteral("https://") + root_.services().deployment.tweetHost + kTweetPath;
    root_.services().opener.open(QUrl(address), stage::Window::New);
}

void GuideHubMc::onEvaluation() {
    root_.services().opener.open(app::storePageAddress(root_.services().deployment), stage::Window::Same);
}

}  // namespace guide
