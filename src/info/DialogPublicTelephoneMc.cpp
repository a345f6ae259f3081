/*
 * Builds a scrolling list of call cards whose contents pass through the record store shared with
 * the hub. Set-up lays out empty rows, writes the chosen language's records into the store, then
 * reads the same entries back into the rows, so the write has to come before the read. A button is
 * bound to a row number and not to a link. A later change to the store therefore alters what a
 * button opens, but not what its row shows.
 */
#include "info/DialogPublicTelephoneMc.h"

#include "app/AppRoot.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "dialogs/ListParts.h"
#include "guide/GuideHubMc.h"
#include "guide/ListChrome.h"
#include "info/InfoData.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/services/AddressOpener.h"

namespace info {

namespace {

constexpr QPointF kTitleBarAt(0, -302);
constexpr double kRowHeight = 138;
constexpr double kBackdropHeight = 900;
constexpr double kRub = 1.235;

}  // namespace

GuideTelephoneMc::GuideTelephoneMc() {
    name = "GuideTelephoneMc";
    addChild(stage::Shape::rect(QRectF(12, 0, 456, kRowHeight), art::kCard, art::kRadius,
                                QPen(art::kHairline, 1)));
    Name = pageText("Name", QRectF(28, 10, 344, 28), art::kEntryNameSize - 2, art::kText, stage::Align::Left,
                    true);
    Comment = pageText("Comment", QRectF(28, 38, 344, 38), art::kHintSize, art::kSecondaryText,
                       stage::Align::Left, false, true);
    Address = pageText("Address", QRectF(28, 78, 344, 22), art::kCaptionSize, art::kText);
    TelNumber = pageText("TelNumber", QRectF(28, 102, 344, 26), art::kBodySize + 1, art::kLiving,
                         stage::Align::Left, true);
    for (const auto& f : {Name, Comment, Address, TelNumber}) addChild(f);
    auto dial = std::make_shared<art::IconBadge>(QStringLiteral("call"), 60, art::kPlay, art::kOnBar);
    // The badge takes no touches of its own; the press is listened for on TellPushBtn around it.
    dial->setMouseEnabled(false);
    TellPushBtn = stage::make<stage::Clip>("TellPushBtn");
    TellPushBtn->setPos(420, kRowHeight / 2);
    TellPushBtn->addChild(dial);
    addChild(TellPushBtn);
}

DialogPublicTelephoneMc::DialogPublicTelephoneMc(app::AppRoot& root)
    : ColumnPage(root, "DialogPublicTelephoneMc", kRub) {
    addChild(pageGround());
    // The backdrop's height sets the bottom rest: 900 puts the last row whole above the screen's edge.
    MaskMc = dialogs::makeBackdrop();
    MaskMc->name = "MaskMc";
    MaskMc->setHeight(kBackdropHeight);
    addChild(MaskMc);
    // A quiet band under the title where the column starts.
    base_Mc = stage::make<stage::Clip>("base_Mc");
    base_Mc->addChild(stage::Shape::rect(QRectF(-240, -240, 480, 18), art::kPage));
    addChild(base_Mc);
    CloseBtn = std::make_shared<guide::TitleBar>(guide::TitleBarKind::closeBtn6);
    CloseBtn->name = "CloseBtn";
    CloseBtn->setPos(kTitleBarAt);
    addChild(CloseBtn);
    GuideTameTb = guide::TitleBar::titleBeside(kTitleBarAt);
    GuideTameTb->setText(QStringLiteral("公共機関電話帳"));
    addChild(GuideTameTb);
}

DialogPublicTelephoneMc::~DialogPublicTelephoneMc() = default;

void DialogPublicTelephoneMc::setUp() {
    addColumn();
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<GuideTelephoneMc>();
        row->name = "list" + std::to_string(i + 1);
        row->setX(X03);
        rows.push_back(row);
    }
    // One pitch serves the whole column, taken from the first row while its texts are still empty.
    // The cast drops any fraction before the gap of 20 is added: a height of 138.5 gives 158,
    // which puts row 28 at 27 x 158 = 4266 and ListEnd at 28 x 158 = 4424.
    sukimaY = static_cast<int>(rows.front()->height()) + 20;
    for (int i = 0; i < kRows; ++i) {
        rows[static_cast<std::size_t>(i)]->setY(static_cast<double>(sukimaY) * i);
        McName->addChild(rows[static_cast<std::size_t>(i)]);
    }
    ListEnd = std::make_shared<dialogs::GoTo>();
    ListEnd->name = "ListEnd";
    ListEnd->setPos(0, static_cast<double>(sukimaY) * kRows);
    McName->addChild(ListEnd);
    addGround();

    writeRecords();
    // The two swaps pass three depths round: the column takes the bar's, the bar takes the title's
    // and the title takes the column's. With the column added last, it ends up under both and
    // scrolls beneath them.
    swapChildren(*CloseBtn, *McName);
    swapChildren(*CloseBtn, *GuideTameTb);

    auto& store = root_.GuideHub->records;
    for (int i = 1; i <= kRows; ++i) {
        auto& row = *rows[static_cast<std::size_t>(i - 1)];
        const guide::EntryRecord& r = store.a(i);
        row.Name->setText(r.name);
        // The desk goes in as HTML, so markup in a record takes effect here; the other three
        // fields are set as plain text.
        row.Comment->setHtmlText(r.description);
        row.Address->setText(r.address);
        row.TelNumber->setText(r.phone);
        bindings_ += row.TellPushBtn->pressed.connect([this, i](stage::PointerEvent&) { Push(i); });
    }

    addScrollbar();
    measureLimits();
    stage::FlickScroller::Settings s = scrollSettings(stage::FlickScroller::Form::Hub);
    s.topSpringTo = AreaUp;
    s.tweenEndUnbindsAll = true;
    s.eraseUnbindsAll = true;
    // The bottom limit is measured again at each press, from the column as it stands then.
    s.onPress = [this](stage::FlickScroller& f) {
        AreaDown = bottomLimit();
        AreaDownOffSet = AreaDown + 1;
        f.settings().y.low = AreaDown;
        f.settings().y.lowRest = AreaDownOffSet;
    };
    scroller = std::make_unique<stage::FlickScroller>(*stage(), McName, s);
    bindReturn(GlowOn::RollOver, [this] { offGuide(); });
    coverAboveTitleBar();
}

void DialogPublicTelephoneMc::writeRecords() {
    // Japanese for any code outside the four languages, as the rows would otherwise show whatever the
    // last list left in the store.
    const unsigned language = languageCode();
    // Code 0 has to be caught as well, since table - 1 picks the record list: 3 gives index 2,
    // while 0 would wrap round as unsigned.
    const unsigned table = language >= 1 && language <= 4 ? language : 1;
    const PhoneBook& book = phoneBook();
    GuideTameTb->setText(book.title.in(table));
    auto& store = root_.GuideHub->records;
    const auto& records = book.records[table - 1];
    // Store entries count from 1 and the book's records from 0. The loop ends at the shorter of
    // the two, and entries past a shorter list keep what they held.
    for (int i = 1; i <= kRows && static_cast<std::size_t>(i) <= records.size(); ++i) {
        const PhoneRecord& r = records[static_cast<std::size_t>(i - 1)];
        guide::EntryRecord& e = store.a(i);
        e.name = r.name;
        e.description = r.section;
        e.address = r.address;
        e.phone = r.phone;
        // On this page photo1 carries the call link; Push reads it back from there, so both must
        // use the same field.
        e.photo1 = r.link;
    }
}

void DialogPublicTelephoneMc::Push(int i) {
    // Read at the press: whatever the store holds now.
    root_.services().opener.open(QUrl(root_.GuideHub->records.a(i).photo1), stage::Window::New);
}

}  // namespace info
