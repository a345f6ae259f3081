/*
 * Writes one language's texts into the hub, the map and the main buttons. Three pack classes
 * combine the same helpers: CaptionPack writes only the hub's captions, StartupPack only the map
 * and main texts, and SwitchPack all of them. The helpers take the language as an argument and
 * look up existing fields by name, so the fields must be in place before a pack runs; those
 * created later keep whatever text they were given.
 */
#include "langPack/StartupPack.h"

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/MainButton.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "langPack/CaptionTexts.h"
#include "map/MapLayers.h"
#include "map/TownData.h"
#include "stage/TextField.h"

namespace langPack {

namespace {

struct MainTexts {
    const char* returnLabel;  // listCloseMc and MainBtn02
    // returnBtnSetting later puts its own bold label on this button, so the text here lasts only
    // until that runs.
    const char* guideLabel;   // MainBtn03
    const char* zoomLabel;    // MainBtn04
    const char* hintMark;     // Description1
    const char* hintCall;     // Description2
};

// The default branch serves Japanese as well as None, so there is a valid set for either. The sets
// are static, which keeps the returned reference good after the call.
const MainTexts& mainTexts(app::Lang lang) {
    static const MainTexts kJa{"戻る", "灯谷原<br>ガイド", "ズーム<br>を戻す",
                               "を押すと地図にマークが表示されます", "を押すと電話をかけられます"};
    static const MainTexts kEn{"Return", "Hiyahara<br>Guide", "Returns<br>Zoom",
                               "Mark will be shown on a map", "I can make a phone call there"};
    static const MainTexts kZhHant{"返回", "灯谷原<br>指南", "返回<br>變焦", "標誌將被顯示在地圖上",
                                   "我可以打個電話"};
    static const MainTexts kZhHans{"返回", "灯谷原<br>指南", "我回到<br>变焦",
                                   "马克将会显示在地图上，如果您按下此", "拨打一个电话，按下此"};
    switch (lang) {
        case app::Lang::English:
            return kEn;
        case app::Lang::TraditionalChinese:
            return kZhHant;
        case app::Lang::SimplifiedChinese:
            return kZhHans;
        default:
            return kJa;
    }
}

void writeMainTexts(app::Lang lang, app::AppRoot& root) {
    const MainTexts& t = mainTexts(lang);
    root.listCloseMc->setLabel(QString::fromUtf8(t.returnLabel));
    // The rubbish calendar's Return follows the display language like its two twins.
    root.gomiCloseMc->setLabel(QString::fromUtf8(t.returnLabel));
    root.MainBtn02->setLabel(QString::fromUtf8(t.returnLabel));
    root.MainBtn03->setLabel(QString::fromUtf8(t.guideLabel));
    root.MainBtn04->setLabel(QString::fromUtf8(t.zoomLabel));
    root.Description2_Mc->Description1->setHtmlText(QString::fromUtf8(t.hintMark));
    root.Description2_Mc->Description2->setHtmlText(QString::fromUtf8(t.hintCall));
}

// Returns a reference into `t`, so the record must outlive its use.
const QString& textOf(const map::Texts4& t, app::Lang lang) {
    switch (lang) {
        case app::Lang::English:
            return t.en;
        case app::Lang::TraditionalChinese:
            return t.zhHant;
        case app::Lang::SimplifiedChinese:
            return t.zhHans;
        default:
            return t.ja;
    }
}

// The map's 260 labels in one language: the list labels by key as HTML, the label clips as plain text,
// except the English streets and signs, which are HTML (one street is written vertically, a letter a line).
void writeMapLabels(app::Lang lang, map::map_box& box) {
    const map::TownData& town = box.town();
    auto list = [&](std::map<QString, std::shared_ptr<stage::TextField>>& fields, const char* prefix,
                    const std::vector<map::LabelRecord>& records) {
        for (const auto& r : records) {
            // The key is the prefix joined to the record's id: an id of 12 under "TName" looks for
            // "TName12". Records without a matching field are skipped.
            auto it = fields.find(QLatin1String(prefix) + r.id);
            if (it != fields.end()) it->second->setHtmlText(textOf(r.text, lang));
        }
    };
    auto clips = [&](const std::vector<map::LabelClipRecord>& records, bool htmlInEnglish) {
        for (const auto& r : records) {
            auto it = box.labelClips.find(r.name);
            if (it == box.labelClips.end()) continue;
            // Both parts must be true for HTML: a street is HTML in English and plain text in
            // Japanese, and a landmark is plain in all languages.
            it->second->setLabel(textOf(r.text, lang), htmlInEnglish && lang == app::Lang::English);
        }
    };
    // Each prefix belongs to its own field map and must match the keys used there; with the wrong
    // one, no label would be found and none would change.
    list(box.txtFldList, "RName", town.riverLabels);
    clips(town.landmarkClips, false);
    clips(town.streetClips, true);
    clips(town.signClips, true);
    list(box.townFldList, "TName", town.districtLabels);
    list(box.NameList, "PName", town.placeLabels);
}

void writeCaptions(app::Lang lang, guide::GuideBtnGroupe& grid, PackKind kind) {
    for (const HubText& t : hubTexts(lang, kind)) {
        const QString target = QString::fromLatin1(t.target);
        if (target.startsWith(QStringLiteral("GuideTB"))) {
            // "GuideTB" is 7 characters long, so "GuideTB08" leaves "08", which reads as 8 and
            // becomes index 7. A heading target without a number would read as 0 and give an index
            // far out of range, so the table must number them from 01.
            grid.GuideTB[static_cast<std::size_t>(target.mid(7).toInt() - 1)]->setHtmlText(t.text);
        } else if (auto it = grid.buttons.find(target); it != grid.buttons.end()) {
            it->second->BtnNameTb().setHtmlText(t.text);
        }
    }
}

}  // namespace

// This leaves the display language alone, so a start in another language needs StartupPack as
// well.
void CaptionPack::bottanNameType(app::AppRoot& root) const {
    writeCaptions(lang_, *root.GuideHub->GuideBtnGroup, PackKind::Caption);
}

void StartupPack::LanFunc(app::AppRoot&, map::map_box& mapBox, app::AppRoot& root) const {
    // The writers below use lang_ and not the root's setting, so this call and theirs must be
    // given the same language.
    root.setLanguage(lang_);
    writeMapLabels(lang_, mapBox);
    writeMainTexts(lang_, root);
}

void SwitchPack::LanFunc(guide::GuideHubMc& hub, map::map_box& mapBox, app::AppRoot& root) const {
    root.setLanguage(lang_);
    // The Switch kind selects the alternative Japanese captions, so switching back to Japanese
    // shows slightly different wording from CaptionPack's.
    writeCaptions(lang_, *hub.GuideBtnGroup, PackKind::Switch);
    writeMapLabels(lang_, mapBox);
    writeMainTexts(lang_, root);
}

}  // namespace langPack
