/*
 * Assembles the app's main screen, then starts its language, map position and pinch zoom. setUp
 * drives this in a fixed order: assembleScreen makes the elements, init runs the start sequence,
 * hookButtons ties buttons to handlers, LangChangeInit applies the stored language and gpsInit
 * asks for a position. Later steps use what earlier ones made, so they cannot be swapped freely.
 * The first fix goes through startUpMapping, whose results in MoveX2, MoveY2, markerX and markerY
 * are what applyPosition moves the map and marker to. With no sensor, or a fix off the grid,
 * Ekimae sets the default pan instead.
 */
#include "app/AppRoot.h"

#include "dialogs/CategoryListDialog.h"
#include "directory/Directory.h"
#include "info/CardPages.h"
#include "info/DialogEventFlyerMc.h"
#include "info/DialogKouhouMc.h"
#include "info/DialogPublicTelephoneMc.h"
#include "info/DialogTrushMc.h"
#include "info/DialogWifiMc.h"
#include "positioning/DialogNaviMc.h"
#include "positioning/GlobalMapping.h"
#include "stage/services/GeoSensor.h"

#include <cmath>

#include "app/DescriptionMc.h"
#include "app/MainButton.h"
#include "app/PdfLoadingMark.h"
#include "app/zelkLogoMc.h"
#include "guide/GuideHubMc.h"
#include "init/mainBtnSettingClass.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/MapZoom.h"
#include "map/ScaleBar.h"
#include "map/TownData.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/SvgPicture.h"

namespace app {

namespace {

// A hub page that needs nothing but the app to be made.
template <class Page>
guide::GuideHubMc::PageFactory pageOf(AppRoot& root) {
    // The factory keeps a reference to the root, not a share of it. That holds because the hub
    // storing the factory is itself a member of the root. Each call makes a new page.
    return [&root] { return std::make_shared<Page>(root); };
}

constexpr double kActiveFrameRate = 30;
constexpr double kZoomResetSeconds = 0.5;

// Places of the main screen's elements, in stage units.
constexpr QPointF kStageCentre(240, 400);
constexpr QPointF kTabBarAt(-452, 737);
constexpr QSizeF kTabBarSize(1024, 98);
constexpr QPointF kGuideButtonAt(171, 738);
constexpr QPointF kZoomResetAt(330, 738);
constexpr QPointF kLogoAt(62, 770);
constexpr QSizeF kLogoSize(114, 49);
constexpr QPointF kScaleBarAt(36, 720);
constexpr QPointF kTopBarAt(-452, 0);
constexpr QSizeF kTopBarSize(1384, 64);
constexpr QPointF kFlyerZoomAt(352, 0);
constexpr QPointF kFlyerListAt(215, 0);
// MainBtn02, listCloseMc and gomiCloseMc all stand at this one point and start hidden. If two were
// shown together, the one added later would lie over the other.
constexpr QPointF kReturnAt(64, 32);
constexpr QPointF kHintStripAt(142, 2);
constexpr QPointF kSpinnerAt(240, 31);
constexpr double kSpinnerScale = 0.4;
// The map shows only inside the stage widened by 80 units on each side.
const QRectF kMapMask(-80, 0, 640, 800);

// Hands back the pointer it was given, so an element can be made, placed and assigned to its
// member in one expression.
template <class T>
std::shared_ptr<T> placed(std::shared_ptr<T> c, QPointF at, bool shown = true) {
    c->setPos(at);
    c->setVisible(shown);
    return c;
}

}  // namespace

AppRoot::AppRoot(Services services, std::shared_ptr<const map::TownData> town)
    : services_(services), town_(std::move(town)) {
    name = "AppRoot";
}

// Defined here and not in the header, because startUpMapping is a unique_ptr to a class the header
// only forward-declares, and destroying it needs the full type.
AppRoot::~AppRoot() = default;

// Loads on the first call and hands out the same shared data afterwards. If a load gives null,
// nothing is remembered and the next call loads again.
std::shared_ptr<const directory::Directory> AppRoot::directoryData() {
    if (!directory_) directory_ = directory::Directory::load(QStringLiteral(":/directory"));
    return directory_;
}

QUrl AppRoot::imageBase() const {
    // The closing slash matters, as photo file names are added to this address; without it the
    // last folder and the file name would not stay separate.
    return services_.webAddress(QStringLiteral("/vrel_alpha/zelk/img/"));
}

// The Han shapes are a default of the whole stage, not of one text. Japanese, English and None all
// fall to the default branch and take the Japanese shapes; the two Chinese settings have their
// own.
void AppRoot::setLanguage(Lang l) {
    language_ = l;
    switch (l) {
        case Lang::TraditionalChinese:
            services_.stage.setDefaultHanShapes(stage::HanShapes::TraditionalChinese);
            break;
        case Lang::SimplifiedChinese:
            services_.stage.setDefaultHanShapes(stage::HanShapes::SimplifiedChinese);
            break;
        default:
            services_.stage.setDefaultHanShapes(stage::HanShapes::Japanese);
            break;
    }
}

// Follows three pointers without a check, so it may be called only once assembleScreen has made
// MainCont.
map::map_box& AppRoot::mapBox() const {
    return *MainCont->MainMc->map_box;
}

void AppRoot::setUp() {
    // The platform's view shows the 480 x 800 design scaled to fit, aligned to the top (StageView).
    // The main screen, bottom to top; each element's set-up runs before the language is applied.
    assembleScreen();
    services_.stage.runPendingSetUps();
    // The start sequence: store, prompt box, launch counter, splash, settings file.
    init();
    // Lifecycle.
    connections_ += services_.stage.deactivated.connect([this] { onDeactivate(); });
    connections_ += services_.stage.activated.connect([this] { onActive(); });
    // The guide, Return and zoom-reset buttons.
    hookButtons();
    listUse = false;
    // The packs of the start path, and the stored language applied through them.
    LngPackJ = std::make_shared<langPack::btnNameJapanese>(Lang::Japanese);
    LngPackE = std::make_shared<langPack::btnNameEnglish>(Lang::English);
    LngPackC = std::make_shared<langPack::btnNameChinese>(Lang::TraditionalChinese);
    LngPackSC = std::make_shared<langPack::btnNameSimplifiedChinese>(Lang::SimplifiedChinese);
    defoJ = std::make_shared<langPack::defo_mapNameJapanese>(Lang::Japanese);
    defoE = std::make_shared<langPack::defo_mapNameEnglish>(Lang::English);
    defoC = std::make_shared<langPack::defo_mapNameChinese>(Lang::TraditionalChinese);
    defoSC = std::make_shared<langPack::defo_mapNameSimplifiedChinese>(Lang::SimplifiedChinese);
    // Plain pointers that own nothing: the map clip is held by MainCont, and pass9 is this object.
    // Both must be set before LangChangeInit, which dereferences them for the start-up packs.
    mapWord = &mapBox();
    pass9 = this;
    // Must come after init, since it chooses by MsgBoxLanguage, and after the packs above exist.
    LangChangeInit();
    // The positioning members' start values, then the start-up locate.
    MoveX2 = MoveY2 = markerX = markerY = 0;
    DialogComment.clear();
    GeoLocationNum = 0;
    markObj = mapBox().nowPoint.get();
    // Made before gpsInit, because onGeoUpdate uses it without a null check. The callback passes
    // no values: applyPosition reads the four members named in Results, so they have to be filled
    // before it is called.
    startUpMapping = std::make_unique<positioning::GlobalMapping>(
        services_.deployment.gridOriginLatitude, services_.deployment.gridOriginLongitude,
        positioning::kStartUpVectors, positioning::Results{MoveX2, MoveY2, markerX, markerY},
        [this] { applyPosition(); });
    gpsInit();
    // Multitouch gestures and the pinch zoom on the map.
    ZC = std::make_shared<map::mapZoomClass>();
    // ZC must exist before the zoomed signal is connected below, as onZoom dereferences it on the
    // first gesture event.
    gestureNX = gestureNY = ftnumX = ftnumY = gestureNumX = gestureNumY = 0;
    services_.stage.pointer().setGesturesEnabled(true);
    connections_ += MainCont->zoomed.connect([this](stage::GestureEvent& e) { onZoom(e); });
}

// The order of the addChild calls is the stacking order. The hub is added after the bottom bar and
// its buttons but before the top bar, so an open page covers the former while the top bar, the
// Return buttons and the address line stay above it.
void AppRoot::assembleScreen() {
    // Elements are given this function and not a language value, so whenever they call it they get
    // the language in force at that moment, even after a change.
    auto language = [this] { return Language(); };
    auto button = [&](MainButtonKind kind, QPointF at, bool shown) {
        return placed(std::make_shared<MainButton>(kind, language), at, shown);
    };

    MainCont = placed(std::make_shared<map::MainContMc>(town_), kStageCentre);
    MainCont->language = language;
    // A glide sets the map's x and y on each step, so one left running would pull the map away
    // from the finger. Stopping all of them and emptying the list leaves the position to the drag.
    MainCont->MainMc->onDragStart = [this] {
        for (auto& glide : positionGlides) glide->stop();
        positionGlides.clear();
    };
    addChild(MainCont);

    tabBarMc =
        placed(std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/bars/tabBarBw.svg")), kTabBarAt);
    tabBarMc->name = "tabBarMc";
    tabBarMc->setWidth(kTabBarSize.width());
    tabBarMc->setHeight(kTabBarSize.height());
    addChild(tabBarMc);

    MainBtn03 = button(MainButtonKind::mainBtn3Mc, kGuideButtonAt, true);
    addChild(MainBtn03);
    MainBtn04 = button(MainButtonKind::mainBtn4Mc, kZoomResetAt, true);
    addChild(MainBtn04);

    zelkLogo = placed(std::make_shared<zelkLogoMc>(), kLogoAt);
    zelkLogo->setWidth(kLogoSize.width());
    zelkLogo->setHeight(kLogoSize.height());
    zelkLogo->setMouseEnabled(false);
    addChild(zelkLogo);

    ScaleMc01 = placed(std::make_shared<map::mapScaleMc>(), kScaleBarAt);
    addChild(ScaleMc01);

    GuideHub = placed(std::make_shared<guide::GuideHubMc>(*this), kStageCentre, false);
    // The hub knows its pages only by the buttons that open them.
    GuideHub->pages[QStringLiteral("Navi_btn")] = pageOf<positioning::DialogNaviMc>(*this);
    GuideHub->pages[QStringLiteral("WifiArea_view_btn")] = pageOf<info::DialogWifiMc>(*this);
    GuideHub->pages[QStringLiteral("trush_view_btn")] = pageOf<info::DialogTrushMc>(*this);
    GuideHub->pages[QStringLiteral("phoneBook_view_btn")] = pageOf<info::DialogPublicTelephoneMc>(*this);
    GuideHub->pages[QStringLiteral("ijyu_view_btn")] = pageOf<info::DialogIjyuMc>(*this);
    GuideHub->pages[QStringLiteral("circle_view_btn")] = pageOf<info::DialogCircleMc>(*this);
    // The buttons and legend change inside the factory, so this happens when the page is made, not
    // when the hub is built.
    GuideHub->pages[QStringLiteral("eventFlyer_view_btn")] = [this] {
        // The viewer's own top-bar buttons come with it, and the legend goes, until it closes.
        MainBtn07->show();
        MainBtn08->show();
        MainBtn08->setLabel(QStringLiteral("リスト<br>を隠す"));
        Description2_Mc->hide();
        return std::make_shared<info::DialogEventFlyerMc>(*this);
    };
    GuideHub->pages[QStringLiteral("kouhou_view_btn")] = [this] {
        // The page's close shows the legend again.
        Description2_Mc->hide();
        return std::make_shared<info::DialogKouhouMc>(*this);
    };
    for (const dialogs::ListRow& row : dialogs::listRows()) {
        // The lambda holds a reference to the row, so the table behind listRows() must outlive the
        // hub. A copy of the loop variable would not be needed as long as that stays true.
        GuideHub->pages[QLatin1String(row.button)] = [this, &row] {
            return std::make_shared<dialogs::CategoryListDialog>(row, *this);
        };
    }
    addChild(GuideHub);

    MainBtn01 =
        placed(std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/bars/menuBarBase.svg")), kTopBarAt);
    MainBtn01->name = "MainBtn01";
    MainBtn01->setWidth(kTopBarSize.width());
    MainBtn01->setHeight(kTopBarSize.height());
    addChild(MainBtn01);

    MainBtn07 = button(MainButtonKind::mainBtn7Mc, kFlyerZoomAt, false);
    addChild(MainBtn07);
    MainBtn08 = button(MainButtonKind::mainBtn8Mc, kFlyerListAt, false);
    addChild(MainBtn08);
    MainBtn02 = button(MainButtonKind::mainBtn2Mc, kReturnAt, false);
    addChild(MainBtn02);
    listCloseMc = button(MainButtonKind::mainBtn21Mc, kReturnAt, false);
    addChild(listCloseMc);
    gomiCloseMc = button(MainButtonKind::mainBtn221Mc, kReturnAt, false);
    addChild(gomiCloseMc);

    Description2_Mc = placed(std::make_shared<DescriptionMc>(), kHintStripAt, false);
    addChild(Description2_Mc);
    AddressDspMc = placed(std::make_shared<map::AddressDsp>(), QPointF(0, 0));
    MainCont->addressLine = AddressDspMc;
    addChild(AddressDspMc);
    PdfLoadingMaerk = placed(std::make_shared<PdfLoadingMark>(), kSpinnerAt, false);
    PdfLoadingMaerk->setScale(kSpinnerScale);
    addChild(PdfLoadingMaerk);

    // The mask is a child of the root and not of MainCont, so it stays fixed on the stage, from x
    // = -80 to 560, while the map pans and zooms behind it.
    mapMask = stage::Shape::rect(kMapMask, QColor(0xFF, 0x00, 0x00));
    mapMask->name = "mapMask";
    addChild(mapMask);
    MainCont->setMask(mapMask);
}

void AppRoot::hookButtons() {
    // Adapts a handler without parameters to a pointer signal by dropping the event, and keeps the
    // connection in connections_ with the root's others.
    auto bind = [this](stage::Signal<stage::PointerEvent&>& signal, void (AppRoot::*handler)()) {
        connections_ += signal.connect([this, handler](stage::PointerEvent&) { (this->*handler)(); });
    };
    bind(MainBtn03->rollOver, &AppRoot::onAlpha);
    bind(MainBtn03->rollOut, &AppRoot::offAlpha);
    bind(MainBtn03->released, &AppRoot::GuideOn);
    bind(MainBtn02->rollOver, &AppRoot::onRevAlpha);
    bind(MainBtn02->rollOut, &AppRoot::offRevAlpha);
    bind(MainBtn02->released, &AppRoot::GuideReturn);
    bind(MainBtn04->rollOver, &AppRoot::onAlpha04);
    bind(MainBtn04->rollOut, &AppRoot::offAlpha04);
    bind(MainBtn04->released, &AppRoot::MapReset);
}

void AppRoot::onAlpha() {
    MainBtn03->glow().show();
}
void AppRoot::offAlpha() {
    MainBtn03->glow().hide();
}
void AppRoot::onRevAlpha() {
    MainBtn02->glow().show();
}
void AppRoot::offRevAlpha() {
    MainBtn02->glow().hide();
}
void AppRoot::onAlpha04() {
    MainBtn04->glow().show();
}
void AppRoot::offAlpha04() {
    MainBtn04->glow().hide();
}

// Runs two packs for the chosen language: first the button captions, then the start-up pack, which
// also gets the map and the root. With MsgBoxLanguage at 3, for example, LngPackC runs and then
// defoC.
void AppRoot::LangChangeInit() {
    switch (MsgBoxLanguage) {
        case 1:
            LngPackJ->bottanNameType(*this);
            defoJ->LanFunc(*this, *mapWord, *pass9);
            break;
        case 2:
            LngPackE->bottanNameType(*this);
            defoE->LanFunc(*this, *mapWord, *pass9);
            break;
        case 3:
            LngPackC->bottanNameType(*this);
            defoC->LanFunc(*this, *mapWord, *pass9);
            break;
        case 4:
            LngPackSC->bottanNameType(*this);
            defoSC->LanFunc(*this, *mapWord, *pass9);
            break;
        default:
            // A stored value outside 1 to 4: the Japanese captions alone, and no display language.
            LngPackJ->bottanNameType(*this);
            break;
    }
}

void AppRoot::GuideOn() {
    init::mainBtnSettingClass{}.guideBtnSetting(*this, Language(), listUse);
}

void AppRoot::GuideReturn() {
    init::mainBtnSettingClass{}.returnBtnSetting(*this, Language(), listUse);
}

void AppRoot::onDeactivate() {
    services_.stage.setFrameRate(0);
}

void AppRoot::onActive() {
    services_.stage.setFrameRate(kActiveFrameRate);
}

// Returns the zoom to 1 but leaves the pan alone, as map_box is not touched. The scale bar runs
// with the same length and easing as the map layer so that the two keep step; from a zoom of 2
// both go from 2 to 1 in half a second.
void AppRoot::MapReset() {
    MainBtn04->glow().hide();
    auto& s = services_.stage;
    auto& zoomLayer = MainCont->MainMc;
    s.tween(zoomLayer, stage::prop::scaleX(), zoomLayer->scaleX(), 1, kZoomResetSeconds,
            stage::Ease::StrongOut);
    s.tween(zoomLayer, stage::prop::scaleY(), zoomLayer->scaleY(), 1, kZoomResetSeconds,
            stage::Ease::StrongOut);
    s.tween(ScaleMc01, stage::prop::scaleX(), ScaleMc01->scaleX(), 1, kZoomResetSeconds,
            stage::Ease::StrongOut);
    s.tween(ScaleMc01, stage::prop::scaleY(), ScaleMc01->scaleY(), 1, kZoomResetSeconds,
            stage::Ease::StrongOut);
}

void AppRoot::onZoom(const stage::GestureEvent& e) {
    // Every event of a gesture counts; its first and last carry a scale of 1, which only clamps the zoom.
    gestureNX = (e.scaleX + e.scaleY) / 2;
    // The mean of both axes, then cut to a whole number of ten-thousandths: scales of 1.25 and 1.0
    // give 1.125 and 11250. The zoom does not use these; doMapZoom gets the damped factor computed
    // from the raw scales.
    gestureNY = gestureNX;
    ftnumX = ftnumY = std::trunc(gestureNX * 10000);
    gestureNumX = gestureNumY = map::dampedPinchFactor(e.scaleX, e.scaleY);
    ZC->doMapZoom(*MainCont->MainMc, *ScaleMc01, gestureNumX, gestureNumY);
}

void AppRoot::gpsInit() {
    // Without a sensor the map shows the station area at once; with one, the first fix decides.
    auto& geo = services_.geo;
    if (!geo.isSupported()) {
        Ekimae();
        return;
    }
    geo.setRequestedUpdateInterval(kStartUpUpdateMs);
    // Connected before start() so that no update can arrive unheard.
    geoUpdates_ = geo.updated.connect([this](const stage::GeoFix& fix) { onGeoUpdate(fix); });
    geo.start();
}

// The first fix alone positions the map. Its conversion leaves the sensor running unless the place
// is off the grid; the next update then only switches the sensor off.
void AppRoot::onGeoUpdate(const stage::GeoFix& fix) {
    ++GeoLocationNum;
    if (GeoLocationNum != 1) {
        // The second update ends the start-up locate unheard.
        stopStartUpLocate();
        return;
    }
    // prepare has to run first: LatMove and LongMove are read back from the same object on the
    // next line.
    startUpMapping->prepare(fix.latitude, fix.longitude);
    const auto kind = startUpMapping->prosece1(startUpMapping->LatMove, startUpMapping->LongMove);
    if (kind == positioning::AreaKind::OffGrid) Ekimae();
}

// Sets the pan at once, without a glide, and ends the start-up locate. It also serves the path
// without a sensor, where there is nothing to stop.
void AppRoot::Ekimae() {
    mapBox().setPos(map::kDefaultPanX, map::kDefaultPanY);
    stopStartUpLocate();
}

void AppRoot::stopStartUpLocate() {
    // Makes repeated calls harmless, and keeps the shared sensor from being stopped when this
    // locate is not the one listening.
    if (!geoUpdates_.connected()) return;
    geoUpdates_.disconnect();
    services_.geo.stop();
}

void AppRoot::applyPosition() {
    auto& box = mapBox();
    if (markObj) {
        markObj->show();
        markObj->setPos(markerX, markerY);
    }
    // Drops finished glides so that the list does not grow with every fix.
    std::erase_if(positionGlides, [](const std::shared_ptr<stage::Tween>& t) { return !t->running(); });
    auto& s = services_.stage;
    auto self = std::static_pointer_cast<stage::Clip>(box.shared_from_this());
    // Starts from where the map is now, not from the previous target: if an earlier glide has
    // reached 60 on its way to 100 and the new target is 200, this one runs from 60 to 200.
    positionGlides.push_back(s.tween(self, stage::prop::x(), box.x(), MoveX2, 1.0, stage::Ease::StrongOut));
    positionGlides.push_back(s.tween(self, stage::prop::y(), box.y(), MoveY2, 1.0, stage::Ease::StrongOut));
}

}  // namespace app
