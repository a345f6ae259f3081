// The rubbish-collection page: its index and the three picture loads, one calendar at a time with the
// Return buttons swapped while it is out, the pinch's soft limits, and the mended double Return.

#include "info/DialogTrushMc.h"

#include <cmath>

#include "info/InfoFixture.h"
#include "info/PictureBoxes.h"
#include "stage/TextField.h"
#include "support/TextFieldProbe.h"

namespace {

using info::DialogTrushMc;

struct TrushPageTest : infotest::InfoFixture {
    std::shared_ptr<DialogTrushMc> open() { return InfoFixture::open<DialogTrushMc>("trush_view_btn"); }
    void click(stage::Clip& c) {
        stage::PointerEvent e;
        c.clicked.emit(e);
    }
    void areaButton(DialogTrushMc& page, int n) {
        click(*page.flyer_cont_Mc->flyerIndex[n - 1]->InfoIndexBtn);
    }
};

TEST_F(TrushPageTest, OpensOnTheIndexAndStartsTheThreeLoads) {
    start(2);  // the index is Japanese whatever the language
    auto page = open();
    EXPECT_EQ(page->flyer_cont_Mc->pos(), QPointF(-240, -222));
    EXPECT_EQ(page->flyer_cont_Mc->flyerIndex[1]->gomiAreaTitle->text(), QStringLiteral("Ｂ地区"));
    EXPECT_TRUE(
        page->flyer_cont_Mc->flyerIndex[2]->gomiAreaTextBox->text().contains(QStringLiteral("駅前町")));
    QStringList paths;
    for (const auto& p : a.web.images) paths << p.url.path();
    for (const char* file : {"gomi_a.jpg", "gomi_b.jpg", "gomi_c.jpg"})
        EXPECT_TRUE(paths.contains(QStringLiteral("/vrel_alpha/zelk/photo_img/") + QLatin1String(file)))
            << file;
    for (const auto& view : page->McName) EXPECT_EQ(view->x(), 640);
}

// A district's name is never split over two lines: a line that wraps ends at a separator, whatever the
// display language, whose Han shapes the index takes.
TEST_F(TrushPageTest, TheIndexWrapsItsDistrictListsOnlyBetweenNames) {
    for (unsigned lang = 1; lang <= 4; ++lang) {
        fakes::App app;
        startIn(app, lang);
        auto page = openIn<DialogTrushMc>(app, "trush_view_btn");
        for (const auto& area : page->flyer_cont_Mc->flyerIndex) {
            const stage::TextField& list = *area->gomiAreaTextBox;
            const QStringList written = list.text().split(u'\n');
            const QStringList lines = stage::TextFieldProbe::lines(list);
            EXPECT_GT(lines.size(), written.size()) << "lang " << lang << ": no line wraps";
            QString sofar;
            qsizetype next = 0;
            for (const QString& line : lines) {
                sofar += line;
                if (next < written.size() && sofar == written[next]) {
                    ++next;
                    sofar.clear();
                    continue;
                }
                EXPECT_TRUE(line.endsWith(u'・') || line.endsWith(u'、'))
                    << "lang " << lang << ": " << line.toStdString();
            }
            EXPECT_EQ(next, written.size()) << "lang " << lang;
        }
    }
}

TEST_F(TrushPageTest, OneCalendarAtATimeWithTheReturnsSwappedUntilItHasSlidOut) {
    start(1);
    auto page = open();
    areaButton(*page, 1);
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_TRUE(a.root->gomiCloseMc->visible());
    areaButton(*page, 2);  // while A slides in
    a.run(1.1);
    EXPECT_EQ(page->McName[0]->x(), 0);
    areaButton(*page, 2);  // while A is open
    EXPECT_EQ(page->MCNFnc, 1u);

    // Dragged and zoomed, A comes back centred at scale 1 at its next opening.
    auto& box = *page->McName[0]->flyerBox01;
    page->McName[0]->boxStartMove({100, 100});
    page->McName[0]->boxMove({400, 700});
    page->McName[0]->MoveStop();
    box.setScale(2);
    click(*a.root->gomiCloseMc);
    EXPECT_EQ(box.pos(), QPointF(0, 0));
    EXPECT_EQ(box.scaleX(), 1);
    a.run(0.5);
    areaButton(*page, 2);  // while A slides out
    EXPECT_FALSE(a.root->listCloseMc->visible());
    a.run(0.6);
    EXPECT_TRUE(a.root->listCloseMc->visible());
    EXPECT_FALSE(a.root->gomiCloseMc->visible());
    EXPECT_EQ(page->McName[0]->x(), 640);
    areaButton(*page, 2);
    EXPECT_EQ(page->MCNFnc, 2u);
}

TEST_F(TrushPageTest, ASecondCalendarReturnDuringTheSlideOutDoesNothing) {
    start(1);
    std::weak_ptr<DialogTrushMc> page = open();
    areaButton(*page.lock(), 3);
    a.run(1.1);
    click(*a.root->gomiCloseMc);
    a.run(0.5);
    click(*a.root->gomiCloseMc);
    a.run(0.6);
    // Back on the index; the page closes, and no late slide end shows its Return again.
    releaseReturn();
    EXPECT_TRUE(page.expired());
    a.run(1.5);
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
    EXPECT_EQ(handlersOn(*a.root->gomiCloseMc), 0u);
    // A new page starts with every calendar closed and available.
    auto again = open();
    areaButton(*again, 3);
    EXPECT_EQ(again->MCNFnc, 3u);
}

TEST_F(TrushPageTest, ThePinchHasSoftLimitsAtOneAndTwoPointTwo) {
    start(1);
    auto page = open();
    auto& view = *page->McName[0];
    auto& box = *view.flyerBox01;
    stage::GestureEvent in;
    in.scaleX = in.scaleY = 1.1;  // a damped factor of 1.01
    view.onZoom(in);
    EXPECT_NEAR(box.scaleX(), std::pow(1.01, 5), 1e-9);
    box.setScale(2.2);
    view.onZoom(in);
    EXPECT_NEAR(box.scaleX(), 2.24422, 1e-9);
    stage::GestureEvent out;
    out.scaleX = out.scaleY = 0.9;
    box.setScale(1);
    view.onZoom(out);
    EXPECT_NEAR(box.scaleX(), 0.99, 1e-9);
}

TEST_F(TrushPageTest, APressAnywhereOnTheIndexDragsIt) {
    start(1);
    // Just below the title bar, on the note above the first area, between two areas, and beside them at
    // both edges of the screen.
    for (QPointF at :
         {QPointF(240, 150), QPointF(240, 200), QPointF(240, 562), QPointF(4, 400), QPointF(476, 400)}) {
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        auto page = open();
        const double before = page->flyer_cont_Mc->y();
        drag(at, at + QPointF(0, 90));
        EXPECT_EQ(page->flyer_cont_Mc->y(), before + 90);
        page->removeFromParent();
    }
}

}  // namespace
