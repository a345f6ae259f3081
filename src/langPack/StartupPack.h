#pragma once
// The language packs that run at start-up and from the hub's language buttons. A pack is a plain
// object with one operation and no state: it sets the display language and writes its language's
// texts into fields that already exist. One class serves each kind in all four languages; the
// language is the row it reads.
//   CaptionPack  (btnNameJapanese ...): the hub's headings and button captions.
//   StartupPack  (defo_mapNameJapanese ...): the display language, the map's labels, the main buttons'
//                labels and the hint strip's texts.
//   SwitchPack   (mapNameJapanese ...): both, for the hub's language buttons.

#include "app/Language.h"

namespace app {
class AppRoot;
}
namespace map {
class map_box;
}
namespace guide {
class GuideHubMc;
}

namespace langPack {

class CaptionPack {
public:
    explicit CaptionPack(app::Lang lang) : lang_(lang) {}
    // bottanNameTypeJ, E, C, SC
    void bottanNameType(app::AppRoot& root) const;

private:
    app::Lang lang_;
};

class StartupPack {
public:
    explicit StartupPack(app::Lang lang) : lang_(lang) {}
    // LanFuncJ, E, C, SC. The first argument is not read.
    void LanFunc(app::AppRoot& unused, map::map_box& mapBox, app::AppRoot& root) const;

private:
    app::Lang lang_;
};

class SwitchPack {
public:
    explicit SwitchPack(app::Lang lang) : lang_(lang) {}
    void LanFunc(guide::GuideHubMc& hub, map::map_box& mapBox, app::AppRoot& root) const;

private:
    app::Lang lang_;
};

// The classes of each kind, one per language; one implementation serves the four.
using btnNameJapanese = CaptionPack;
using btnNameEnglish = CaptionPack;
using btnNameChinese = CaptionPack;  // Traditional Chinese
using btnNameSimplifiedChinese = CaptionPack;
using defo_mapNameJapanese = StartupPack;
using defo_mapNameEnglish = StartupPack;
using defo_mapNameChinese = StartupPack;  // Traditional Chinese
using defo_mapNameSimplifiedChinese = StartupPack;
using mapNameJapanese = SwitchPack;
using mapNameEnglish = SwitchPack;
using mapNameChinese = SwitchPack;  // Traditional Chinese
using mapNameSimplifiedChinese = SwitchPack;

}  // namespace langPack
