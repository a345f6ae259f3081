/*
 * Runs one page from start press to result box. The constructor lays out empty captions and
 * read-outs; setUp() fills them, binds the app's shared return bar and builds the sensor and the
 * conversion, so it must come before any press is handled. onNavi() opens a run, onGeoUpdate()
 * counts the updates and feeds the conversion, which writes straight into the app's pan target and
 * marker. endRun() and doClose() both leave through stopListening(), which frees
 * root_.NaviUseSwitch for the next run.
 */
#include "positioning/DialogNaviMc.h"

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "guide/GuideHubMc.h"
#include "guide/ListChrome.h"
#include "stage/Shape.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"
#include "stage/services/GeoSensor.h"

namespace positioning {

namespace {

// The two results endRun() chooses between: the position is outside the map, or the map should be
// showing roughly the area around it.
const QString kOffMap = QStringLiteral("現在地は地図表示外です");
const QString kAround = QStringLiteral("たぶん現在地周辺あたりを表示しているはず・・");

// A number in its shortest decimal form, at most five decimals.
QString shortest(double v) {
    // The fixed format always writes a decimal point for a finite number, so the trimming of zeros
    // stops there at the latest: 140.10000 becomes "140.1", and 140.00000 becomes "140." and then
    // "140", its own zero kept.
    QString s = QString::number(v, 'f', 5);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

std::shared_ptr<stage::TextField> field(const char* name, double x, double y, double width, double size,
                                        const QColor& colour, bool bold = false) {
    auto f = stage::make<stage::TextField>(name);
    f->setDefaultTextFormat(art::format(size, colour, stage::Align::Left, bold));
    f->setShrinkToFit(true);
    f->setFieldSize(width, size * 1.6);
    f->setPos(x, y);
    return f;
}

// A wide button with a caption field, which hands its touches to the button.
std::shared_ptr<stage::Clip> button(const char* name, QRectF r, const QColor& colour,
                                    const std::shared_ptr<stage::TextField>& caption) {
    // The rectangle and the caption are given in the page's coordinates, because the button itself
    // is not moved from its origin.
    auto b = stage::make<stage::Clip>(name);
    b->addChild(stage::Shape::rect(r, colour, art::kRadius));
    caption->setMouseEnabled(false);
    b->addChild(caption);
    return b;
}

}  // namespace

NaviDialogMc::NaviDialogMc() {
    name = "NaviDialogMc";
    // The box lies above its origin, over the start button, which has nothing to do while a run samples,
    // and leaves the test button below it free: the test offset may be switched at any time.
    addChild(stage::Shape::rect(kArea, art::kBar, art::kRadius));
    auto badge =
        std::make_shared<art::IconBadge>(QStringLiteral("my_location"), 44, art::kLantern, art::kOnBar);
    // The area's centre is at y = -42, so the badge is centred there and the text, 13 higher at
    // -55, runs level with it.
    badge->setPos(-140, kArea.center().y());
    addChild(badge);
    TextBox001 = field("TextBox001", -105, kArea.center().y() - 13, 280, art::kBodySize, art::kOnBar, true);
    addChild(TextBox001);
}

NaviDialogMc2::NaviDialogMc2() {
    name = "NaviDialogMc2";
    // The backdrop dims the whole screen and takes the press that removes the box.
    DialogBW = stage::make<stage::Clip>("DialogBW");
    DialogBW->addChild(stage::Shape::rect(QRectF(-330, -410, 660, 820), QColor(0x22, 0x28, 0x2E, 0x99)));
    // The card is a child of DialogBW like the dimming, so a press on the card removes the box
    // too.
    DialogBW->addChild(stage::Shape::rect(QRectF(-200, -90, 400, 180), art::kCard, art::kRadius));
    addChild(DialogBW);
    auto badge =
        std::make_shared<art::IconBadge>(QStringLiteral("my_location"), 48, art::kLantern, art::kOnBar);
    badge->setPos(0, -44);
    addChild(badge);
    TextBox002 = stage::make<stage::TextField>("TextBox002");
    TextBox002->setDefaultTextFormat(art::format(art::kBodySize, art::kText, stage::Align::Center, true));
    TextBox002->setMultiline(true);
    TextBox002->setWordWrap(true);
    TextBox002->setShrinkToFit(true);
    TextBox002->setFieldSize(360, 60);
    TextBox002->setVerticalAlign(stage::VerticalAlign::Middle);
    TextBox002->setPos(-180, -6);
    TextBox002->setMouseEnabled(false);
    addChild(TextBox002);
    press_ = DialogBW->pressed.connect([this](stage::PointerEvent&) { onDialogfalse(); });
}

void NaviDialogMc2::onDialogfalse() {
    removeFromParent();
}

DialogNaviMc::DialogNaviMc(app::AppRoot& root) : root_(root) {
    name = "DialogNaviMc";
    // The page's ground, which hides the hub and takes the touches that miss the buttons.
    addChild(stage::Shape::rect(QRectF(-330, -410, 660, 1300), art::kPage));
    addChild(
        stage::Shape::rect(QRectF(-228, -250, 456, 540), art::kCard, art::kRadius, QPen(art::kHairline, 1)));
    // Despite its name this is only the caption; NaviBtn, made from it below, is what takes the
    // press. field() aligns left, so the centred format replaces the one it set.
    NaviStartBtn = field("NaviStartBtn", -140, -198, 280, art::kTitleSize - 4, art::kOnBar, true);
    NaviStartBtn->setDefaultTextFormat(
        art::format(art::kTitleSize - 4, art::kOnBar, stage::Align::Center, true));
    NaviBtn = button("NaviBtn", QRectF(-160, -220, 320, 64), art::kLantern, NaviStartBtn);
    addChild(NaviBtn);
    NaviTastTf = field("NaviTastTf", -140, -124, 280, art::kBodySize, art::kOnBar, true);
    NaviTastTf->setDefaultTextFormat(art::format(art::kBodySize, art::kOnBar, stage::Align::Center, true));
    NaviTestBtn = button("NaviTestBtn", QRectF(-160, -138, 320, 48), art::kLiving, NaviTastTf);
    addChild(NaviTestBtn);
    // The read-outs, one a line below the buttons.
    const std::pair<std::shared_ptr<stage::TextField>*, const char*> readOuts[] = {
        {&TB01, "TB01"}, {&TB02, "TB02"}, {&TB03, "TB03"}, {&TB04, "TB04"},
        {&TB05, "TB05"}, {&TB10, "TB10"}, {&TB11, "TB11"}};
    double y = -66;
    for (const auto& [f, fieldName] : readOuts) {
        *f = field(fieldName, -200, y, 400, art::kBodySize, art::kText);
        addChild(*f);
        y += 34;
    }
    TB08 = stage::make<stage::TextField>("TB08");
    TB08->setDefaultTextFormat(art::format(art::kBodySize, art::kEat, stage::Align::Left, true));
    TB08->setMultiline(true);
    TB08->setWordWrap(true);
    TB08->setShrinkToFit(true);
    TB08->setFieldSize(400, 56);
    TB08->setPos(-200, y + 6);
    addChild(TB08);
}

// Defined here because the header only declares GeoSensor, and destroying the unique_ptr to it
// needs the full type.
DialogNaviMc::~DialogNaviMc() = default;

void DialogNaviMc::setUp() {
    CloseBtn7 = std::make_shared<guide::TitleBar>(guide::TitleBarKind::closeBtn7);
    CloseBtn7->name = "CloseBtn7";
    CloseBtn7->setPos(0, -302);
    addChild(CloseBtn7);
    switch (root_.Language()) {
        case app::Lang::English:
            CloseBtn7->GuideTameTb->setText(QStringLiteral("Navigation"));
            NaviStartBtn->setText(QStringLiteral("Navi Start"));
            NaviTastTf->setText(QStringLiteral("Test Start"));
            break;
        case app::Lang::TraditionalChinese:
            CloseBtn7->GuideTameTb->setText(QStringLiteral("導   航"));
            NaviStartBtn->setText(QStringLiteral("導　航　開　始"));
            NaviTastTf->setText(QStringLiteral("試　用"));
            break;
        // Japanese serves every language without a case of its own.
        default:
            CloseBtn7->GuideTameTb->setText(QStringLiteral("ナビゲーション"));
            NaviStartBtn->setText(QStringLiteral("ナビゲーションを開始"));
            NaviTastTf->setText(QStringLiteral("シミュレーションテスト"));
            break;
    }
    // The bar belongs to the app and outlives this page's use of it, so its connections are kept
    // apart in returnBindings_ and cleared on both ways out; a binding left behind would still
    // call doClose() on a page already closed.
    auto& back = *root_.listCloseMc;
    returnBindings_ += back.over.connect([&back](stage::PointerEvent&) { back.glow().show(); });
    returnBindings_ += back.out.connect([&back](stage::PointerEvent&) { back.glow().hide(); });
    returnBindings_ += back.released.connect([this](stage::PointerEvent&) { doClose(); });
    geo = root_.services().geo.another();
    TB01->setText(QStringLiteral("基準の緯度:"));
    TB02->setText(QStringLiteral("基準の経度:"));
    TB03->setText(QStringLiteral("地図Ｘ座標:"));
    TB04->setText(QStringLiteral("地図Ｙ座標:"));
    TB05->setText(QStringLiteral("計測回数:"));
    TB08->setHtmlText(QStringLiteral("メッセージ"));
    TB10->setText(QStringLiteral("横軸エリア:"));
    TB11->setText(QStringLiteral("縦軸エリア:"));
    const app::Deployment& d = root_.services().deployment;
    // Results holds references to the app's own members, so a mapped fix changes them directly and
    // the callback then moves the map. The app must outlive this object.
    mapping = std::make_unique<GlobalMapping>(
        d.gridOriginLatitude, d.gridOriginLongitude, kDialogVectors,
        Results{root_.MoveX2, root_.MoveY2, root_.markerX, root_.markerY}, [this] { root_.applyPosition(); });
    GtCount = 0;
    mapping->TesLat = mapping->TesLong = GlobalMapping::kNormalOffset;
    buttons_ += NaviBtn->pressed.connect([this](stage::PointerEvent&) { onNavi(); });
    buttons_ += NaviTestBtn->pressed.connect([this](stage::PointerEvent&) { onSim(); });
}

void DialogNaviMc::onNavi() {
    // Both tests are needed: the pointer is empty until setUp() has run, and a sensor such as
    // NoGeoSensor exists but reports itself unsupported.
    if (!geo || !geo->isSupported()) {
        TB08->setHtmlText(QStringLiteral("もしかしてGPS機能を使用できない設定にされていませんか？"));
        return;
    }
    // A press while a run samples changes nothing: the run goes on to its end.
    if (root_.NaviUseSwitch) return;
    progress = std::make_shared<NaviDialogMc>();
    progress->TextBox001->setText(QStringLiteral("位置情報を取得しています"));
    // The box spans -80 to -4 about its origin, so here it covers -226 to -150: all of the start
    // button (-220 to -156) and nothing of the test button, which begins at -138.
    progress->setPos(0, -146);
    addChild(progress);
    geo->setRequestedUpdateInterval(kUpdateMs);
    // Connected before the start, so that not even the first fix is missed.
    updates_ = geo->updated.connect([this](const stage::GeoFix& fix) { onGeoUpdate(fix); });
    geo->start();
    root_.NaviUseSwitch = true;
    TB08->setHtmlText(QStringLiteral("geolocationから位置情報を取得しています。たぶん"));
}

void DialogNaviMc::onSim() {
    // The exact comparison holds because TesLat is only ever assigned from these two constants.
    // The test latitude is 9548 units, over nine rows of 1000, so with it a fix already inside the
    // six-row grid lands north of it. During a run the change takes effect at the next update that
    // corrects.
    if (mapping->TesLat == GlobalMapping::kNormalOffset) {
        mapping->TesLat = kTestLat;
        mapping->TesLong = kTestLong;
        TB08->setHtmlText(QStringLiteral("補正数値を変更しました。"));
    } else {
        mapping->TesLat = mapping->TesLong = GlobalMapping::kNormalOffset;
        TB08->setHtmlText(QStringLiteral("補正数値を基本に戻しました。"));
    }
}

void DialogNaviMc::writeReadOuts() {
    TB01->setText(QStringLiteral("計測緯度:") + shortest(mapping->Lat) + QStringLiteral("°"));
    TB02->setText(QStringLiteral("計測経度:") + shortest(mapping->Long) + QStringLiteral("°"));
    TB03->setText(QStringLiteral("補正座標:") + shortest(mapping->LatMove) + QStringLiteral("°"));
    TB04->setText(QStringLiteral("補正座標:") + shortest(mapping->LongMove) + QStringLiteral("°"));
    TB05->setText(QStringLiteral("計測回数:") + QString::number(GtCount));
}

void DialogNaviMc::writeAreas() {
    // For a latitude 2470 units above the grid's origin this reads C47: third row, block 4, piece
    // 7.
    TB10->setText(QStringLiteral("横軸エリア:") + mapping->LatGlobalArea + mapping->LatGlobalBlock +
                  mapping->LatGlobalPeace);
    TB11->setText(QStringLiteral("縦軸エリア:") + mapping->LongGlobalArea + mapping->LongGlobalBlock +
                  mapping->LongGlobalPeace);
}

void DialogNaviMc::convert() {
    // A mapped fix has already moved the map and marker when this returns. The kind is kept
    // because endRun() judges the run by its last conversion.
    lastKind_ = mapping->prosece1(mapping->LatMove, mapping->LongMove);
    switch (lastKind_) {
        case AreaKind::Mapped:
            TB08->setHtmlText(QStringLiteral("現在地の座標を計算中です。"));
            break;
        case AreaKind::Blank:
            TB08->setHtmlText(QStringLiteral("範囲外です"));
            break;
        case AreaKind::Silent:
        case AreaKind::OffGrid:
            TB08->setHtmlText(mapping->GlobalMappingBlock);
            break;
    }
}

void DialogNaviMc::onGeoUpdate(const stage::GeoFix& fix) {
    ++GtCount;
    // prepare() must come first, since convert() reads the corrected values it leaves, and the
    // codes are written only after convert() has found them.
    if (GtCount <= 4) {
        mapping->prepare(fix.latitude, fix.longitude);
        convert();
        writeReadOuts();
        writeAreas();
        return;
    }
    if (GtCount == 5) {
        // The fourth fix once more, with the offset as it stands now.
        mapping->correct();
        writeReadOuts();
        TB08->setHtmlText(QString());
        writeAreas();
        convert();
        return;
    }
    // The sixth update only ends the run; its fix is not used.
    endRun();
}

void DialogNaviMc::stopListening() {
    // Disconnecting first keeps a late fix from reaching a page that is closing. doClose() comes
    // here with no run open as well.
    updates_.disconnect();
    if (geo) geo->stop();
    root_.NaviUseSwitch = false;
}

void DialogNaviMc::endRun() {
    stopListening();
    GtCount = 0;
    // Only a position that the map could show is reported as shown.
    root_.DialogComment = lastKind_ == AreaKind::Mapped ? kAround : kOffMap;
    auto box = std::make_shared<NaviDialogMc2>();
    box->TextBox002->setText(root_.DialogComment);
    // About this point the backdrop reaches from -90 to 570 and from -10 to 810, past the stage
    // and the 80 units drawn beside it.
    box->setPos(240, 400);
    // Added to the app, not to this page, because the page is removed below and would take the box
    // with it.
    root_.addChild(box);
    root_.listUse = false;
    root_.listCloseMc->hide();
    root_.listCloseMc->glow().hide();
    returnBindings_.clear();
    // Kept last: the parent may hold the last reference to the page, so no member may be used
    // after it.
    removeFromParent();
}

// Leaves without a result box; the map and marker stay where the last mapped fix put them.
void DialogNaviMc::doClose() {
    returnBindings_.clear();
    stopListening();
    root_.listCloseMc->hide();
    root_.listCloseMc->glow().hide();
    root_.listUse = false;
    removeFromParent();
}

}  // namespace positioning
