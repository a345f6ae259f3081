/*
 * Builds the hub's backdrop and button grid, ties the buttons to their actions, and fills and
 * binds the cards of the list pages. The constructor only makes the clips; setUp connects the
 * clicks, starts the scroller and empties the record store. A category button leads through pages
 * to openPage, while a link or language button has a handler of its own. The list builders read
 * records, so a provider must have written entry n before card n is built. A card's map button
 * leaves the hub through mappointFunc.
 */
#include "guide/GuideHubMc.h"

#include <QUrl>
#include <cmath>

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/Links.h"
#include "app/MainButton.h"
#include "art/Palette.h"
#include "guide/CardList.h"
#include "guide/EntryCard.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/ListChrome.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/MapMarker.h"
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
// Plain text, encoded by onMailTo: its full-width ２, for one, goes out as the UTF-8 bytes
// %EF%BC%92.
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
        // This is bound for the link and language buttons too; they do nothing here as long as
        // pages holds no entry under their names. The handler keeps its own copy of the name and
        // looks it up late, so the table may be filled after set-up.
        connections_ += button->clicked.connect([this, key = buttonName](stage::PointerEvent&) {
            auto it = pages.find(key);
            if (it != pages.end() && it->second) openPage(it->second);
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
    // Run once by hand, so that the scroller has the grid's real limit before the first press. The
    // call goes through the local s but writes the scroller's own settings.
    s.onPress(*scroller);
    // Last, every declared record field to "" or 0.
    records.clear();
}

// Changes visibility and one flag only. Callers place the marker and pan the map themselves, and
// listUse is left as openPage set it.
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

void GuideHubMc::AllMarkDsp(CardList& dialog) {
    static const app::LangText kAllShown{"全施設が地図に表示されました。", "It is displayed on the map",
                                         "所有的屬性顯示在地圖上", "所有设施已显示在地图上。", std::nullopt};
    // A list without a header is left as it is. The language is read now, so a later switch
    // doesn't by itself change a message already written.
    if (auto* header = dialog.listTop()) header->listTopTB->setHtmlText(kAllShown.pick(root_.Language()));
}

// n counts from 1, and the store's at() throws std::out_of_range above 28. A second call for the
// same card would add the handlers again, and one press would then open the link twice.
void GuideHubMc::makelist(CardList& dialog, int n) {
    EntryCard& card = dialog.list(n);
    const EntryRecord& r = records.a(n);
    card.Name->setHtmlText(r.name);
    card.Comment->setHtmlText(r.description);
    card.Address->setHtmlText(r.address);
    card.TelNumber->setHtmlText(r.phone);
    card.PhotoUrl = r.photo1;
    card.PhotoUrl2 = r.photo2;
    // The dial link is read at the press, so that a later writer's number is the one dialled.
    card.bindings += card.TellPushBtn->pressed.connect([this, n](stage::PointerEvent&) {
        root_.services().opener.open(QUrl(records.a(n).dialLink), stage::Window::Same);
    });
    bindMapButton(dialog, card, n, [this, n] {
        const EntryRecord& e = records.a(n);
        return MapJump{e.markerX, e.markerY, e.markerLabel, e.panX, e.panY};
    });
    bindShareButtons(card, r.name);
}

void GuideHubMc::makeHistorylist(CardList& dialog, int n) {
    EntryCard& card = dialog.list(n);
    const HistoryRecord& r = records.h(n);
    card.Name->setHtmlText(r.name);
    card.Comment->setHtmlText(r.description);
    card.Address->setHtmlText(r.address);
    // These need a card with at least three photo slots; at() throws on a shorter one.
    card.photos.at(0)->PhotoUrl = r.photo1;
    card.photos.at(1)->PhotoUrl = r.photo2;
    card.photos.at(2)->PhotoUrl = r.photo3;
    bindMapButton(dialog, card, n, [this, n] {
        const HistoryRecord& h = records.h(n);
        return MapJump{h.markerX, h.markerY, h.markerLabel, h.panX, h.panY};
    });
    bindShareButtons(card, r.name);
}

void GuideHubMc::winelist(CardList& dialog, int n) {
    EntryCard& card = dialog.list(n);
    const WineRecord& r = records.w(n);
    card.Name->setHtmlText(r.name);
    card.Comment->setHtmlText(r.comment);
    card.Type->setHtmlText(r.type);
    card.capacity1->setHtmlText(r.capacity1);
    card.capacity2->setHtmlText(r.capacity2);
    card.Price1->setHtmlText(r.price1);
    card.Price2->setHtmlText(r.price2);
    card.PhotoUrl = r.photo1;
    card.PhotoUrl2 = r.photo2;
    bindShareButtons(card, r.name);
}

void GuideHubMc::bindMapButton(CardList& dialog, EntryCard& card, int n, std::function<MapJump()> read) {
    // A weak pointer, because the page holds the card and the card holds this handler: a shared
    // one would close a ring and keep the page alive for good. shared_from_this also needs the
    // page to be owned by a shared_ptr already.
    std::weak_ptr<stage::Clip> page = dialog.shared_from_this();
    card.bindings +=
        card.ShopMarkBtn->clicked.connect([this, page, n, read = std::move(read)](stage::PointerEvent&) {
            auto held = page.lock();
            if (!held) return;
            auto marker = static_cast<CardList&>(*held).Point(n);
            // Without a marker for n nothing happens and the hub stays in view.
            if (!marker) return;
            const MapJump jump = read();
            marker->setPos(jump.markerX, jump.markerY);
            marker->setLabel(jump.label);
            // Adding a marker that is already there moves it to the top.
            root_.mapBox().addChild(marker);
            mappointFunc();
            root_.mapBox().setPos(jump.panX, jump.panY);
        });
}

void GuideHubMc::bindShareButtons(EntryCard& card, const QString& entryName) {
    // Finished here and captured by value, since entryName refers into the record store, where a
    // later list may write another name.
    const QUrl tweet = app::entryTweetAddress(root_.services().deployment, entryName);
    const QUrl mail = app::entryMailAddress(entryName);
    card.bindings += card.TweetMarkBtn->clicked.connect(
        [this, tweet](stage::PointerEvent&) { root_.services().opener.open(tweet, stage::Window::New); });
    card.bindings += card.MailMarkBtn->clicked.connect(
        [this, mail](stage::PointerEvent&) { root_.services().opener.open(mail, stage::Window::Same); });
}

void GuideHubMc::openPage(const PageFactory& make) {
    root_.listCloseMc->show();
    auto page = make();
    if (!page) return;
    page->setPos(CenterX, CenterX);
    addChild(page);
    root_.listUse = true;
}

void GuideHubMc::switchLanguage(app::Lang lang) {
    root_.setLanguage(lang);
    root_.MsgBoxLanguage = app::codeOf(lang);
    root_.services().store.writeUInt(QStringLiteral("MsgBoxLanguage"), app::codeOf(lang));
    // The pack runs last, when the root already holds the new language.
    langPack::SwitchPack(lang).LanFunc(*this, root_.mapBox(), root_);
}

void GuideHubMc::onEventWebGuide() {
    // A copy, so that setting the path leaves the deployment's address as it is.
    QUrl blog = root_.services().deployment.eventBlog;
    blog.setPath(QStringLiteral("/"));
    root_.services().opener.open(blog, stage::Window::Same);
}

void GuideHubMc::onFacebookLink() {
    const app::Deployment& d = root_.services().deployment;
    // The page name is encoded on its own, so a slash in it becomes %2F and can't split the path;
    // fromEncoded then takes the bytes as already encoded.
    const QByteArray address = "https://" + d.socialHost.toUtf8() + "/pages/" +
                               QUrl::toPercentEncoding(d.socialPageName) + "/" + d.socialPageNumber.toUtf8();
    root_.services().opener.open(QUrl::fromEncoded(address, QUrl::StrictMode), stage::Window::Same);
}

void GuideHubMc::onMailTo() {
    // The subject goes out percent-encoded, as every text in an address does.
    const QByteArray address = "mailto:" + root_.services().deployment.makerMail.toUtf8() +
                               "?subject=" + QUrl::toPercentEncoding(kMakerSubject);
    root_.services().opener.open(QUrl::fromEncoded(address), stage::Window::Same);
}

void GuideHubMc::onTweet() {
    // Parsed whole, because kTweetPath carries a query: handed to setPath, its question mark would
    // be taken as part of the path.
    const QString address = QStringLiteral("https://") + root_.services().deployment.tweetHost + kTweetPath;
    root_.services().opener.open(QUrl(address), stage::Window::New);
}

void GuideHubMc::onEvaluation() {
    root_.services().opener.open(app::storePageAddress(root_.services().deployment), stage::Window::Same);
}

}  // namespace guide
