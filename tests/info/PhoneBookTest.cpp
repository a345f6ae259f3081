// The phone book: its records written into the hub's store and read back into the rows, the call link
// read at the press, the mended end of the list and thumb, and the scroller's two top rests.

#include "info/DialogPublicTelephoneMc.h"

#include "guide/RecordStore.h"
#include "info/InfoData.h"
#include "info/InfoFixture.h"
#include "stage/FlickScroller.h"
#include "stage/TextField.h"

namespace {

using info::DialogPublicTelephoneMc;

struct PhoneBookTest : infotest::InfoFixture {
    std::shared_ptr<DialogPublicTelephoneMc> open() {
        return InfoFixture::open<DialogPublicTelephoneMc>("phoneBook_view_btn");
    }
};

TEST_F(PhoneBookTest, EachRowShowsItsOwnRecordAndTheListEndsAfterTheTwentyEighth) {
    for (unsigned lang : {1u, 2u, 3u, 4u}) {
        fakes::App b;
        startIn(b, lang);
        auto page = openIn<DialogPublicTelephoneMc>(b, "phoneBook_view_btn");
        const auto& records = info::phoneBook().records[lang - 1];
        ASSERT_EQ(records.size(), 28u);
        ASSERT_EQ(page->rows.size(), 28u);
        for (int i = 0; i < 28; ++i) {
            const auto& row = *page->rows[static_cast<std::size_t>(i)];
            const auto& r = records[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.Name->text(), r.name) << lang << " " << i;
            EXPECT_EQ(row.Address->text(), r.address) << lang << " " << i;
            EXPECT_EQ(row.TelNumber->text(), r.phone) << lang << " " << i;
            EXPECT_EQ(row.y(), page->sukimaY * i);
        }
        EXPECT_EQ(page->ListEnd->y(), page->sukimaY * 28);
        EXPECT_EQ(page->GuideTameTb->text(), info::phoneBook().title.in(lang));
    }
}

TEST_F(PhoneBookTest, ACallOpensTheLinkTheStoreHoldsAtThePressAndKeepsOtherFields) {
    start(1);
    auto& store = a.root->GuideHub->records;
    store.a(3).dialLink = QStringLiteral("tel:kept");
    auto page = open();
    EXPECT_EQ(store.a(3).dialLink, QStringLiteral("tel:kept"));  // field 06 is not the page's
    stage::PointerEvent e;
    page->rows[13]->TellPushBtn->pressed.emit(e);
    ASSERT_EQ(a.opener.opened.size(), 1u);
    EXPECT_EQ(a.opener.opened.back(), info::phoneBook().records[0][13].link);
    store.a(14).photo1 = QStringLiteral("tel:0100001111");
    page->rows[13]->TellPushBtn->pressed.emit(e);
    EXPECT_EQ(a.opener.opened.back(), QStringLiteral("tel:0100001111"));
}

TEST_F(PhoneBookTest, ReleasedPastTheTopItEasesToTheLimitAndTheThumbStaysOnItsTrack) {
    start(1);
    std::weak_ptr<DialogPublicTelephoneMc> weak = open();
    auto page = weak.lock();
    auto& column = *page->McName;
    drag({240, 300}, {240, 500});
    a.run(1.2);
    EXPECT_EQ(column.y(), -220);
    EXPECT_FALSE(page->thumb_mc->visible());
    // Flung far past the bottom: it rests one unit inside the bottom limit, the thumb at its track's end.
    for (int i = 0; i < 12; ++i) drag({240, 760}, {240, 160}, 3);
    a.run(3);
    EXPECT_EQ(column.y(), page->AreaDown + 1);
    // The last row stands whole on the screen there.
    const auto& last = *page->rows.back();
    EXPECT_LE(last.localToGlobal({0, last.height()}).y(), 800) << column.height() << " " << page->MaskH;
    page->SlideMove();
    const double end = page->base_mc->height() - page->thumb_mc->height() - DialogPublicTelephoneMc::Oft;
    EXPECT_NEAR(page->thumb_mc->y(), end, 0.01);

    page.reset();
    releaseReturn();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(a.root->listUse);
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
    EXPECT_TRUE(a.root->GuideHub->GuideBtnGroup->visible());
}

}  // namespace
