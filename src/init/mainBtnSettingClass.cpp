/*
 * Switches the main screen between hub and map by writing labels and flipping the visibility of
 * clips owned by the root. The two methods are opposites over the hub, its Return button, the hint
 * strip, the address line and MainBtn03Use, so a clip added to one side usually needs its
 * counterpart in the other.
 */
#include "init/mainBtnSettingClass.h"

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/MainButton.h"
#include "guide/GuideHubMc.h"
#include "map/AddressDsp.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"

namespace init {

namespace {

// Each label holds five texts, and the fifth is Japanese again. In kHintMark and kGuideLabel its
// wording differs from the first, so it is no mere duplicate.
const app::LangText kReturnLabel{"戻る", "Return", "返回", "返回", QStringLiteral("戻る")};
const app::LangText kHintMark{"を押すと地図にマークが表示されます", "Mark will be shown on a map",
                              "標誌將被顯示在地圖上", "马克将会显示在地图上，如果您按下此",
                              QStringLiteral("を押すと地図に場所を表示されます")};
const app::LangText kHintCall{"を押すと電話をかけられます", "I can make a phone call there", "我可以打個電話",
                              "拨打一个电话，按下此", QStringLiteral("を押すと電話をかけられます")};
const app::LangText kGuideLabel{"<b>ガイド<br>スタート</b>", "<b>Guide<br>Start</b>", "<b>指南<br>開始</b>",
                                "<b>指南<br>開始</b>", QStringLiteral("<b>灯谷原<br>ガイド</b>")};
const app::LangText kZoomLabel{"ズーム<br>を戻す", "Returns<br>Zoom", "返回<br>變焦", "变焦<br>返回",
                               QStringLiteral("ズーム<br>を戻す")};

}  // namespace

void mainBtnSettingClass::guideBtnSetting(app::AppRoot& root, app::Lang language, bool listOpen) const {
    root.MainBtn02->setLabel(kReturnLabel.pick(language));
    root.Description2_Mc->Description1->setHtmlText(kHintMark.pick(language));
    root.Description2_Mc->Description2->setHtmlText(kHintCall.pick(language));
    // The list's own Return follows the caller's flag here; returnBtnSetting leaves that button as
    // it is.
    root.listCloseMc->setVisible(listOpen);
    root.GuideHub->show();
    root.MainBtn02->show();
    root.MainBtn03->show();
    root.MainBtn04->show();
    root.Description2_Mc->show();
    root.AddressDspMc->hide();
    root.MainBtn03Use = true;
}

void mainBtnSettingClass::returnBtnSetting(app::AppRoot& root, app::Lang language, bool) const {
    root.MainBtn03->setLabel(kGuideLabel.pick(language));
    root.MainBtn04->setLabel(kZoomLabel.pick(language));
    // guideBtnSetting shows this button without touching its glow, so a glow left lit here would
    // come back with it.
    root.MainBtn02->glow().hide();
    root.GuideHub->hide();
    root.MainBtn02->hide();
    root.Description2_Mc->hide();
    root.MainBtn03->show();
    root.MainBtn04->show();
    root.AddressDspMc->show();
    root.MainBtn03Use = false;
}

}  // namespace init
