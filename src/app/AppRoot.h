#pragma once
// The app's one root clip. It builds the main screen, runs the start sequence and holds the state that
// several screens share: the display language, which page is open in the hub, the newsletter address,
// the positioning results and the main screen's elements. Screens reach it through the members below;
// this header is the one that lower folders include, so it holds forward declarations and plain members.

#include <QString>
#include <memory>
#include <optional>

#include "app/Language.h"
#include "app/Services.h"
#include "stage/Clip.h"
#include "stage/Signal.h"

namespace stage {
class Tween;
class Shape;
class SvgPicture;
class TextRequest;
struct GeoFix;
}  // namespace stage

namespace app {

class MainButton;
class DescriptionMc;
class zelkLogoMc;
class PdfLoadingMark;

}  // namespace app

namespace map {
class MainContMc;
class map_box;
class mapScaleMc;
class AddressDsp;
class NowPointMc;
class mapZoomClass;
struct TownData;
}  // namespace map

namespace guide {
class GuideHubMc;
}

namespace directory {
class Directory;
}

namespace positioning {
class GlobalMapping;
}

namespace langPack {
class CaptionPack;
class StartupPack;
}  // namespace langPack

namespace app {

class AppRoot : public stage::Clip {
public:
    AppRoot(Services services, std::shared_ptr<const map::TownData> town);
    ~AppRoot() override;

    const Services& services() const { return services_; }
    // Requests whose screen has gone but which are left to run to their end; each lets itself go then.
    std::vector<std::shared_ptr<void>> requestsLeftRunning;
    // The directory's data, read from the program's built-in files at the first use.
    std::shared_ptr<const directory::Directory> directoryData();
    // The address of the directory's photos on the web space, to which each photo's file name is added.
    QUrl imageBase() const;

    // --- Display language -------------------------------------------------------------------------
    Lang Language() const { return language_; }
    // Sets the display language; texts written from now on take its Han shapes.
    void setLanguage(Lang l);

    // --- State members ----------------------------------------------------------------------------
    unsigned MsgBoxLanguage = 1;  // the stored choice, 1 when nothing or 0 is stored
    unsigned startCounter = 0;    // launch counter as loaded, then as counted
    bool listUse = false;         // a page that closes through listCloseMc is open in the hub
    bool MainBtn03Use = false;    // the hub-open state is shown; nothing reads it
    std::optional<QString> PU;    // the PR newsletter's address, once the settings file has arrived
    bool wifiAreaDsp = false;
    bool GomiCarA = false, GomiCarB = false, GomiCarC = false;
    bool NaviUseSwitch = false;
    QString DialogComment;
    double MoveX2 = 0, MoveY2 = 0;    // pan target of the last position conversion
    double markerX = 0, markerY = 0;  // current-position marker of the last conversion, map coordinates
    // The glides of the map to position fixes, one tween per axis each; a drag of the map stops them.
    std::vector<std::shared_ptr<stage::Tween>> positionGlides;
    // The start-up locate: the updates received in this run, the current-position marker, and its own
    // conversion, which holds the measured and corrected values and the working codes (Lat, LatMove,
    // GlobalMappingArea and the others) with this caller's vectors and offset.
    int GeoLocationNum = 0;
    map::NowPointMc* markObj = nullptr;
    std::unique_ptr<positioning::GlobalMapping> startUpMapping;

    // The language packs that LangChangeInit runs, one of each kind per language.
    std::shared_ptr<langPack::CaptionPack> LngPackJ, LngPackE, LngPackC, LngPackSC;
    std::shared_ptr<langPack::StartupPack> defoJ, defoE, defoC, defoSC;
    map::map_box* mapWord = nullptr;  // the packs' map argument
    AppRoot* pass9 = nullptr;         // the packs' root argument

    // The pinch zoom's worker and its last factors.
    std::shared_ptr<map::mapZoomClass> ZC;
    double gestureNX = 0, gestureNY = 0, ftnumX = 0, ftnumY = 0, gestureNumX = 0, gestureNumY = 0;

    // --- Screen elements, bottom to top ------------------------------------------------------------
    std::shared_ptr<map::MainContMc> MainCont;
    std::shared_ptr<stage::SvgPicture> tabBarMc;
    std::shared_ptr<MainButton> MainBtn03;  // guide button
    std::shared_ptr<MainButton> MainBtn04;  // zoom reset
    std::shared_ptr<zelkLogoMc> zelkLogo;
    std::shared_ptr<map::mapScaleMc> ScaleMc01;
    std::shared_ptr<guide::GuideHubMc> GuideHub;
    std::shared_ptr<stage::SvgPicture> MainBtn01;    // top bar art
    std::shared_ptr<MainButton> MainBtn07;           // the flyer viewer's zoom reset
    std::shared_ptr<MainButton> MainBtn08;           // the flyer viewer's list button
    std::shared_ptr<MainButton> MainBtn02;           // Return from the hub
    std::shared_ptr<MainButton> listCloseMc;         // Return of pages in the hub
    std::shared_ptr<MainButton> gomiCloseMc;         // Return of the rubbish calendar
    std::shared_ptr<DescriptionMc> Description2_Mc;  // hint strip
    std::shared_ptr<map::AddressDsp> AddressDspMc;
    std::shared_ptr<PdfLoadingMark> PdfLoadingMaerk;
    std::shared_ptr<stage::Shape> mapMask;

    // The map clip, MainCont.MainMc.map_box.
    map::map_box& mapBox() const;

    // --- Operations -------------------------------------------------------------------------------
    void LangChangeInit();
    void mapDispOn() {}
    void GuideOn();
    void GuideReturn();
    void onDeactivate();
    void onActive();
    // Glows of the guide, Return and zoom-reset buttons on roll-over and roll-out.
    void onAlpha();
    void offAlpha();
    void onRevAlpha();
    void offRevAlpha();
    void onAlpha04();
    void offAlpha04();
    void MapReset();
    void onZoom(const stage::GestureEvent& e);
    void gpsInit();
    void Ekimae();
    void onGeoUpdate(const stage::GeoFix& fix);
    // The apply step of a mapped conversion: the marker placed at once, the map gliding to the target in
    // 1 s; a glide still running goes on, so the newest ends last.
    void applyPosition();

    // Start sequence.
    void init();
    void dateCulc();
    void dateSave();

protected:
    void setUp() override;

private:
    // Steps of the start sequence: the store, then the box of this start.
    void dateLoad();
    void defo();
    void star();
    void tweet();
    void assembleScreen();
    void hookButtons();
    void requestSettingsFile();

    void stopStartUpLocate();
    static constexpr int kStartUpUpdateMs = 500;

    Services services_;
    stage::Connection geoUpdates_;
    std::shared_ptr<const map::TownData> town_;
    std::shared_ptr<const directory::Directory> directory_;
    Lang language_ = Lang::None;
    stage::Connections connections_;
    std::shared_ptr<stage::TextRequest> settingsRequest_;
};

}  // namespace app
