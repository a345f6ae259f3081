#include "info/DialogWifiMc.h"

#include <cmath>

#include "app/AppRoot.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "guide/ListChrome.h"
#include "map/MapLayers.h"
#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"

namespace info {

namespace {

struct WifiTexts {
    const char* title;
    const char* caption;
    const char* heading;
    const char* explanation;
};

// While the logos are hidden. "　" is an ideographic space and is meant.
const WifiTexts kOff[] = {
    {"Ｗｉｆｉエリアガイド", "Ｗｉｆｉエリアを表示する", "フリースポットWifiエリア",
     "登録なしでも施設、店舗付近で、無料Wifiにログインできる、フリースポットのアクセスエリアを地図表示します"
     "。"
     "<br>表示させる場合は、上のボタンを押してから地図表示に戻ってください。"},
    {"Free　Wifi Area Guide", "Wifi Area Display", "FreeSpot　Wifi　Area",
     "Facility even without registration, in stores around, you can log in to the free Wifi, Show me on the "
     "map the area of free access spot. <br>If you want to see, please return to the map display after you "
     "press the button on the top"},
    {"無料　Wifi 区域", "Wifi 区域地圖表示", "FreeSpot Wifi 区域",
     "基金即使沒有註冊，在商店周圍，你可以到免費的無線上網日誌，顯示我在地圖上自由訪問點的面積。<br>"
     "如果你想看到，請返回到地圖畫面中，您按下上面的按鈕後，"},
    {"無料　Wifi　区域", "Wifi　区域地图表示", "FreeSpot　Wifi　区域",
     "基金即使没有注册，在商店周围，你可以到免费的无线上网日志，显示我在地图上自由访问点的面积。 <br>"
     "如果你想看到，请返回到地图画面中，您按下上面的按钮后，"},
};

// While the logos are shown; the heading and the explanation are the page's own art in each language.
const WifiTexts kOn[] = {
    {"Ｗｉｆｉエリアガイド", "Ｗｉｆｉエリアの表示をやめる", "Wifiエリアを地図に表示中",
     "登録なしで使えるフリースポットの場所を、地図上のWifiマークで示しています。<br>"
     "マークを消す場合は、上のボタンを押してから地図表示に戻ってください。"},
    {"Wifi Area Guide", "Is not the display of Wifi area", "Wifi spots are on the map",
     "Each spot where you can go online without registering is marked on the map with a Wifi sign.<br>"
     "To clear the signs, press the button above, then go back to the map."},
    {"Wifi 区域", "是不是wifi區域的顯示", "地圖上已顯示Wifi熱點",
     "地圖上以Wifi標誌標出免註冊即可上網的免費熱點。<br>若要取消標誌，請按上方按鈕後返回地圖畫面。"},
    {"Wifi　区域", "是不是wifi区域的显示", "地图上已显示Wifi热点",
     "地图上用Wifi标志标出无需注册即可上网的免费热点。<br>如需取消标志，请按上方按钮后返回地图画面。"},
};

const WifiTexts& textsFor(bool shown, unsigned language) {
    const WifiTexts* table = shown ? kOn : kOff;
    return language >= 1 && language <= 3 ? table[language - 1] : table[3];
}

// A few streets and blocks with wifi signs on them: what the toggle puts on the map.
std::shared_ptr<stage::Clip> mapSketch() {
    auto sketch = stage::make<stage::Clip>("mapSketch");
    sketch->setMouseEnabled(false);
    sketch->addChild(stage::Shape::rect(QRectF(-200, 0, 400, 230), art::kMapGround, art::kRadius,
                                        QPen(art::kHairline, 1)));
    const QRectF blocks[] = {{-186, 14, 110, 74},   {-60, 14, 120, 74},  {76, 14, 110, 74},
                             {-186, 104, 110, 112}, {-60, 104, 120, 52}, {-60, 172, 120, 44},
                             {76, 104, 110, 112}};
    for (const QRectF& b : blocks) sketch->addChild(stage::Shape::rect(b, art::kMapBlock, 4));
    const QPointF spots[] = {{-131, 51}, {0, 130}, {131, 160}, {-100, 170}};
    for (const QPointF& p : spots) {
        auto badge = std::make_shared<art::IconBadge>(QStringLiteral("wifi"), 34, art::kLantern, art::kOnBar);
        badge->setPos(p);
        sketch->addChild(badge);
    }
    return sketch;
}

}  // namespace

DialogWifiMc::DialogWifiMc(app::AppRoot& root) : InfoPage(root, "DialogWifiMc") {
    DalogBackWall = stage::make<stage::Clip>("DalogBackWall");
    DalogBackWall->addChild(pageGround());
    addChild(DalogBackWall);

    McName = stage::make<stage::Clip>("McName");
    // The card ends a little above the content's foot, which rests just below the screen's edge. The
    // content takes the touches across the whole width, as the backdrop lets them through to the hub, and
    // hides the title bar beside the card as it scrolls over it; its ground reaches up to the title bar,
    // so that a press in the band between the two drags it too.
    McName->addChild(stage::Shape::rect(QRectF(-240, -kBandAbove, 480, 760 + kBandAbove), art::kPage));
    McName->addChild(
        stage::Shape::rect(QRectF(-228, 0, 456, 744), art::kCard, art::kRadius, QPen(art::kHairline, 1)));
    auto badge = std::make_shared<art::IconBadge>(QStringLiteral("wifi"), 64, art::kEvents, art::kOnBar);
    badge->setPos(0, 56);
    badge->setMouseEnabled(false);
    McName->addChild(badge);
    FreeSpotTitle = pageText("FreeSpotTitle", QRectF(-200, 100, 400, 40), art::kTitleSize, art::kText,
                             stage::Align::Center, true);
    McName->addChild(FreeSpotTitle);
    NaviStartBtn = pageText("NaviStartBtn", QRectF(-160, 178, 320, 34), art::kEntryNameSize, art::kOnBar,
                            stage::Align::Center, true);
    NaviStartBtn->setMouseEnabled(false);
    DspiBtn = stage::make<stage::Clip>("DspiBtn");
    DspiBtn->addChild(stage::Shape::rect(QRectF(-180, 160, 360, 72), art::kLantern, art::kRadius));
    DspiBtn->addChild(NaviStartBtn);
    McName->addChild(DspiBtn);
    FreeSpotCont = pageText("FreeSpotCont", QRectF(-200, 256, 400, 180), art::kBodySize, art::kText,
                            stage::Align::Left, false, true);
    McName->addChild(FreeSpotCont);
    auto sketch = mapSketch();
    sketch->setPos(0, 458);
    McName->addChild(sketch);
    addChild(McName);
}

DialogWifiMc::~DialogWifiMc() = default;

void DialogWifiMc::setUp() {
    DalogBackWall->setMouseEnabled(false);
    CloseBtn1 = std::make_shared<guide::TitleBar>(guide::TitleBarKind::closeBtn1);
    CloseBtn1->name = "CloseBtn1";
    CloseBtn1->setPos(0, -302);
    // Down to the content's top, so that no touch between the two reaches the hub's buttons.
    CloseBtn1->addChild(stage::Shape::rect(QRectF(-240, 42, 480, 36), Qt::transparent));
    addChild(CloseBtn1);
    writeTexts();
    toggle_ = DspiBtn->released.connect([this](stage::PointerEvent&) { doWifiDspSw(); });
    bindReturn(GlowOn::Over, [this] { offGuide(); });
    // The content scrolls over the title bar.
    swapChildren(*CloseBtn1, *McName);
    McName->setPos(0, AreaUp);
    McName->setMask(stage::Shape::rect(QRectF(0, 0, 640, 1136), art::kPage));

    scroller = std::make_unique<stage::FlickScroller>(
        *stage(), McName, hubFormColumn(AreaUp, AreaUpOffSet, rub, [this] {
            return static_cast<int>(std::trunc(-(McName->height() - kBandAbove - FacterNum)));
        }));
}

void DialogWifiMc::writeTexts() {
    const WifiTexts& t = textsFor(root_.wifiAreaDsp, languageCode());
    CloseBtn1->GuideTameTb->setText(QString::fromUtf8(t.title));
    NaviStartBtn->setText(QString::fromUtf8(t.caption));
    FreeSpotTitle->setHtmlText(QString::fromUtf8(t.heading));
    FreeSpotCont->setHtmlText(QString::fromUtf8(t.explanation));
}

void DialogWifiMc::doWifiDspSw() {
    root_.wifiAreaDsp = !root_.wifiAreaDsp;
    for (const auto& logo : root_.mapBox().FreeSpot) logo->setVisible(root_.wifiAreaDsp);
    releaseReturn();
    slideOut();
}

void DialogWifiMc::offGuide() {
    releaseReturn();
    slideOut();
}

void DialogWifiMc::slideOut() {
    Slide slide;
    slide.tween =
        stage()->tween(shared_from_this(), stage::prop::x(), x(), kOutX, 1.0, stage::Ease::StrongOut);
    slide.end = slide.tween->finished.connect([this] { doGuideClose(); });
    slides_.push_back(std::move(slide));
}

void DialogWifiMc::doGuideClose() {
    if (parent()) removeFromParent();
}

}  // namespace info
