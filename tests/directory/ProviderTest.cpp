// The providers' form on a small data set of our own: what a call writes and in which language, what it
// leaves alone, and how a broken file is reported.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/AppRoot.h"
#include "directory/CategoryProvider.h"
#include "directory/Directory.h"
#include "guide/GuideHubMc.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

using directory::CategoryProvider;
using directory::Directory;

// The two entries differ on purpose. The first has every field filled; the second has a null lot,
// empty descriptions and a zero marker and pan, which must still load without a problem. The
// broken-file test cuts the English name out of the second entry by exact match, so its spelling
// and spacing here must stay in step with that test.
const char* const kTaxis = R"({
 "provider": "listTaxiClass", "operation": "TaxiList", "records": "entry",
 "title": {"ja": "タクシー", "en": "Taxi", "zhHant": "計程車", "zhHans": "出租车"},
 "entries": [
  {"lot": "L011", "name": {"ja": "灯谷原交通", "en": "Hiyahara Koutuu", "zhHant": "灯谷原交通", "zhHans": "灯谷原交通"},
   "description": {"ja": "駅前で待機", "en": "Waits at the station", "zhHant": "車站前候車", "zhHans": "车站前候车"},
   "address": {"ja": "灯谷原市駅前町6-3", "en": "6-3 Ekimae-cho, Hiyahara", "zhHant": "灯谷原市驛前町6-3", "zhHans": "灯谷原市驛前町6-3"},
   "label": {"ja": "灯谷原<br>交通", "en": "Hiyahara<br>Koutuu", "zhHant": "灯谷原<br>交通", "zhHans": "灯谷原<br>交通"},
   "phone": "Tel 0100-00-5001", "dial": "tel:0100005001", "photos": ["taxi01_1.jpg", "coming_img.jpg"],
   "marker": [1410.5, 470.25], "pan": [-1390, -380]},
  {"lot": null, "name": {"ja": "峠タクシー", "en": "Pass Taxi", "zhHant": "山口計程車", "zhHans": "山口出租车"},
   "description": {"ja": "", "en": "", "zhHant": "", "zhHans": ""},
   "address": {"ja": "奥灯谷", "en": "Okuhiya", "zhHant": "奧灯谷", "zhHans": "奥灯谷"},
   "label": {"ja": "地図外", "en": "Off the map", "zhHant": "地圖外", "zhHans": "地图外"},
   "phone": "090-0000-5002", "dial": "tel:09000005002", "photos": ["taxi02_1.jpg", "taxi02_2.jpg"],
   "marker": [0, 0], "pan": [0, 0]}
 ]
})";

struct ProviderTest : ::testing::Test {
    QTemporaryDir dir;
    fakes::App a;
    std::shared_ptr<stage::TextField> title = std::make_shared<stage::TextField>();

    ProviderTest() {
        // Set before start(), because the stored counter and language decide which prompt greets
        // the visitor.
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        // A marker value: a title that still reads "before" shows that no list wrote to it.
        title->setHtmlText(QStringLiteral("before"));
    }
    void write(const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // A failed ASSERT leaves only this helper, not the test that called it. On the normal path
        // the file is closed when f goes out of scope, so the text is on disk before
        // Directory::load reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    CategoryProvider taxis(const std::shared_ptr<const Directory>& data) {
        // The row is dereferenced unchecked, so the class name must be one that providerRow knows.
        return CategoryProvider(*directory::providerRow(QStringLiteral("listTaxiClass")), data,
                                QUrl(QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/")));
    }
    // The app's own records, by reference, so a test can both plant values and read what a list
    // wrote. Slots count from 1: a(1) takes the first entry.
    guide::RecordStore& store() { return a.root->GuideHub->records; }
};

TEST_F(ProviderTest, AListWritesItsTitleAndEveryFieldInTheLanguageAskedFor) {
    write("listTaxiClass.json", kTaxis);
    auto data = Directory::load(dir.path());
    ASSERT_TRUE(data->problems().isEmpty()) << data->problems().join(u'\n').toStdString();
    // Entry 3 holds what an earlier list left there, and keeps it.
    store().a(3).name = QStringLiteral("earlier");
    // Code 2 picks the "en" texts; code 4 further down picks "zhHans".
    taxis(data).list(2, *a.root->GuideHub, *title);
    EXPECT_EQ(title->htmlText(), QStringLiteral("Taxi"));
    const auto& first = store().a(1);
    EXPECT_EQ(first.name, QStringLiteral("Hiyahara Koutuu"));
    EXPECT_EQ(first.address, QStringLiteral("6-3 Ekimae-cho, Hiyahara"));
    EXPECT_EQ(first.markerLabel, QStringLiteral("Hiyahara<br>Koutuu"));
    EXPECT_EQ(first.phone, QStringLiteral("Tel 0100-00-5001"));
    EXPECT_EQ(first.dialLink, QStringLiteral("tel:0100005001"));
    EXPECT_EQ(first.photo1, QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/taxi01_1.jpg"));
    EXPECT_EQ(first.photo2, QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/coming_img.jpg"));
    // Exact comparison works here, since 1410.5 and 470.25 have exact binary forms.
    EXPECT_EQ(first.markerX, 1410.5);
    EXPECT_EQ(first.markerY, 470.25);
    EXPECT_EQ(first.panX, -1390);
    EXPECT_EQ(first.panY, -380);
    // The entry without a lot still gets its slot.
    EXPECT_EQ(store().a(2).dialLink, QStringLiteral("tel:09000005002"));
    EXPECT_EQ(store().a(3).name, QStringLiteral("earlier"));

    taxis(data).list(4, *a.root->GuideHub, *title);
    EXPECT_EQ(title->htmlText(), QStringLiteral("出租车"));
    EXPECT_EQ(store().a(2).name, QStringLiteral("山口出租车"));

    // Any other language writes nothing at all.
    for (int code : {0, 5, -1}) {
        // Planted afresh for each code, so one pass cannot hide a write made by another.
        title->setHtmlText(QStringLiteral("kept"));
        store().a(1).name = QStringLiteral("kept");
        taxis(data).list(code, *a.root->GuideHub, *title);
        EXPECT_EQ(title->htmlText(), QStringLiteral("kept")) << code;
        EXPECT_EQ(store().a(1).name, QStringLiteral("kept")) << code;
    }
}

TEST_F(ProviderTest, ABrokenOrIncompleteFileIsNamedWithItsEntryAndWritesNothing) {
    QByteArray noEnglish = kTaxis;
    // The comma and space go too, so the JSON stays valid and only the text is missing.
    noEnglish.replace(R"("en": "Pass Taxi", )", "");
    write("listTaxiClass.json", noEnglish);
    // Cut off after the bracket, this one fails as JSON. Both files must be reported from one
    // load.
    write("listBooksClass.json", "{\"provider\": \"listBooksClass\", \"entries\": [");
    auto data = Directory::load(dir.path());
    const QString problems = data->problems().join(u'\n');
    // Entries are numbered from 1 in the message, so the second one is "entry 2".
    EXPECT_TRUE(problems.contains(QStringLiteral("listTaxiClass.json: entry 2: no name in en")))
        << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("listBooksClass.json: "))) << problems.toStdString();
    // One bad entry withholds the whole category, the complete first entry included.
    EXPECT_EQ(data->category(QStringLiteral("listTaxiClass")), nullptr);
    // Code 1 is a valid language and the Japanese texts are all there, yet nothing is written,
    // because the category is missing.
    taxis(data).list(1, *a.root->GuideHub, *title);
    EXPECT_EQ(title->htmlText(), QStringLiteral("before"));
}

}  // namespace
