// The built-in town against what the rest of the app relies on: the counts, ids, keys and orders, that
// every anchor lies in the map area, that every block and every landmark row can be read out somewhere,
// and that at zoom 1 no two labels overprint each other in any language.

#include <gtest/gtest.h>

#include <QPainterPath>
#include <set>

#include "app/AppRoot.h"
#include "guide/GuideHubMc.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/TownData.h"
#include "stage/TextField.h"
#include "support/BuiltInTown.h"
#include "support/FakeServices.h"

namespace {

using map::TownData;

const QRectF kMapArea(-2468, -1627, 2478 + 2468, 1640 + 1627);

std::shared_ptr<const TownData> builtIn() {
    return fakes::builtInTown();
}

TEST(TownData, CountsIdsKeysAndOrders) {
    auto town = builtIn();
    ASSERT_TRUE(town);
    // District labels A1, A3, ... A61, A62, A63, ... A71; river labels A to E; place labels B1..B181 but 3
    // and 69.
    QStringList districtIds;
    for (int k = 1; k <= 71; k += 2) {
        districtIds << QStringLiteral("A%1").arg(k);
        if (k == 61) districtIds << QStringLiteral("A62");
    }
    QStringList placeIds;
    for (int k = 1; k <= 181; ++k) {
        if (k != 3 && k != 69) placeIds << QStringLiteral("B%1").arg(k);
    }
    auto ids = [](const std::vector<map::LabelRecord>& v) {
        QStringList out;
        for (const auto& r : v) out << r.id;
        return out;
    };
    EXPECT_EQ(ids(town->districtLabels), districtIds);
    EXPECT_EQ(ids(town->riverLabels), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(ids(town->placeLabels), placeIds);

    auto names = [](const auto& v) {
        QStringList out;
        for (const auto& r : v) out << r.name;
        return out;
    };
    EXPECT_EQ(
        names(town->landmarkClips),
        (QStringList{"LandHJHMc",     "LandCenterMc",    "LandBunkaMc",      "LandOffieMc",  "LandHighMc",
                     "LandFdMc",      "LandPoliceMc",    "LandHillSchoolMc", "LandWestMc",   "LandKangoMc",
                     "LandNisiMc",    "LandRyokuMc",     "LandEastMc",       "LandKinrouMc", "LandJinzaiMc",
                     "LandTonshouMc", "LandHosMc",       "LandStationMc",    "LandSportsMc", "LandHillParkMc",
                     "LandEngekiMc",  "LandWineHouseMc", "LandMorviHosMc"}));
    EXPECT_EQ(names(town->streetClips), (QStringList{"HonSt", "SuzuranSt", "GojyoSt", "AioiSt"}));
    EXPECT_EQ(town->signClips.size(), 12u);
    ASSERT_EQ(town->logoMarks.size(), 40u);
    const QStringList moved{"MarkSima01",   "MarkJa01",     "MarkJa02",     "MarkJa03",     "MarkJr01",
                            "MarkSeico01",  "MarkSeico02",  "MarkSeico03",  "MarkSeven01",  "MarkSeven02",
                            "MarkSeven03",  "MarkLowson01", "MarkLowson02", "MarkLowson03", "MarkTuruha01",
                            "MarkTuruha02", "MarkHomac01",  "MarkMac01",    "MarkGeo01",    "MarkMarche01",
                            "MarkPost01",   "MarkPost02",   "MarkPost03",   "MarkPost04",   "MarkVi01"};
    for (int i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(town->logoMarks[static_cast<std::size_t>(i)].name, moved[i]);
        EXPECT_TRUE(town->logoMarks[static_cast<std::size_t>(i)].moved);
    }
    EXPECT_EQ(town->wifi.size(), 12u);

    ASSERT_EQ(town->landmarkSensors.size(), 113u);
    int large = 0;
    std::set<QString> sensorKeys;
    for (const auto& s : town->landmarkSensors) {
        large += s.large ? 1 : 0;
        EXPECT_TRUE(sensorKeys.insert(s.key).second) << "duplicate " << s.key.toStdString();
    }
    EXPECT_EQ(large, 41);
    EXPECT_TRUE(sensorKeys.count(QStringLiteral("lmn_fd")));
    ASSERT_EQ(town->landmarkTable.size(), 112u);
    std::set<QString> rows;
    for (const auto& r : town->landmarkTable) {
        EXPECT_TRUE(sensorKeys.count(r.sensor)) << r.sensor.toStdString();
        EXPECT_NE(r.sensor, QStringLiteral("lmn_fd"));
        EXPECT_TRUE(rows.insert(r.sensor).second);
        for (const QString* t : {&r.text.ja, &r.text.en, &r.text.zhHant, &r.text.zhHans}) {
            EXPECT_TRUE(t->startsWith(QStringLiteral("<br>"))) << r.sensor.toStdString();
        }
    }

    // The district table: kinds by row, and the number of block sensors of each numbered row.
    ASSERT_EQ(town->districts.size(), 36u);
    const std::vector<int> blockCounts{2, 4,  6, 6, 17, 12, 9, 10, 5, 14, 11, 5, 11,
                                       7, 11, 3, 3, 13, 12, 8, 19, 5, 6,  35, 3, 2};
    std::size_t numberedRow = 0;
    int blocks = 0;
    for (std::size_t i = 0; i < 36; ++i) {
        const auto& d = town->districts[i];
        const int row = static_cast<int>(i) + 1;
        const bool numbered = row <= 24 || row == 31 || row == 35;
        EXPECT_EQ(d.numbered, numbered) << "row " << row;
        EXPECT_TRUE(d.sensor.startsWith(QStringLiteral("Sencer_")) &&
                    d.sensor.endsWith(QStringLiteral("_Mc")));
        if (numbered) {
            ASSERT_LT(numberedRow, blockCounts.size());
            EXPECT_EQ(static_cast<int>(d.blocks.size()), blockCounts[numberedRow++])
                << d.sensor.toStdString();
            int last = 0;
            for (const auto& b : d.blocks) {
                EXPECT_GT(b.n, last) << "blocks ascend";
                last = b.n;
            }
            blocks += static_cast<int>(d.blocks.size());
        } else {
            EXPECT_TRUE(d.inner.has_value()) << d.sensor.toStdString();
        }
    }
    EXPECT_EQ(blocks, 239);
    EXPECT_EQ(town->districts[23].sensor, QStringLiteral("Sencer_Drevan_Mc"));
}

TEST(TownData, EveryAnchorLiesInTheMapArea) {
    auto town = builtIn();
    ASSERT_TRUE(town);
    auto inside = [](double x, double y) { return kMapArea.contains(QPointF(x, y)); };
    for (const auto* list : {&town->districtLabels, &town->riverLabels, &town->placeLabels}) {
        for (const auto& r : *list) EXPECT_TRUE(inside(r.x, r.y)) << r.id.toStdString();
    }
    for (const auto* list : {&town->landmarkClips, &town->streetClips, &town->signClips}) {
        for (const auto& r : *list) EXPECT_TRUE(inside(r.x, r.y)) << r.name.toStdString();
    }
    for (const auto& m : town->logoMarks) EXPECT_TRUE(inside(m.x, m.y)) << m.name.toStdString();
    for (const auto& s : town->landmarkSensors) EXPECT_TRUE(inside(s.x, s.y)) << s.key.toStdString();
    for (const auto& w : town->wifi) EXPECT_TRUE(inside(w.x(), w.y()));
}

// The whole app on the real town, for the read-out and the labels.
struct RealTown : ::testing::Test {
    fakes::App a;
    void SetUp() override {
        a.town = builtIn();
        ASSERT_TRUE(a.town);
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        a.run(5.2);
    }
    // The line the read-out writes for map point p, with p brought to the screen centre at zoom 1.
    QString readOut(QPointF p) {
        a.root->MainCont->MainMc->setScale(1);
        a.root->mapBox().setPos(-p.x(), -p.y());
        a.root->AddressDspMc->AddressTb->setHtmlText(QStringLiteral("-"));
        a.root->MainCont->GetTownName(QPointF(240, 400));
        return a.root->AddressDspMc->AddressTb->htmlText();
    }
};

// Points on a grid inside a polygon, the centre first.
std::vector<QPointF> samples(const std::vector<QPolygonF>& rings) {
    QPainterPath path;
    for (const auto& r : rings) path.addPolygon(r);
    std::vector<QPointF> out;
    const QRectF b = path.boundingRect();
    if (path.contains(b.center())) out.push_back(b.center());
    // A grid of at most 12 x 12 points at least 2 apart, inset by 2 from the box.
    const double dy = std::max(2.0, b.height() / 12);
    const double dx = std::max(2.0, b.width() / 12);
    for (int row = 0; b.top() + 2 + row * dy < b.bottom(); ++row) {
        for (int column = 0; b.left() + 2 + column * dx < b.right(); ++column) {
            const QPointF p(b.left() + 2 + column * dx, b.top() + 2 + row * dy);
            if (path.contains(p)) out.push_back(p);
        }
    }
    return out;
}

TEST_F(RealTown, EveryBlockAndEveryLandmarkRowCanBeReadOut) {
    const TownData& town = *a.town;
    for (const auto& d : town.districts) {
        std::vector<const map::BlockRecord*> list;
        for (const auto& b : d.blocks) list.push_back(&b);
        if (d.inner) list.push_back(&*d.inner);
        for (const auto* b : list) {
            const QString expected =
                QStringLiteral("灯谷原市 ") + d.ja + (d.numbered ? QString::number(b->reports) : QString());
            bool found = false;
            for (const QPointF& p : samples(b->outline)) {
                if (readOut(p).startsWith(expected)) {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "no point reads out " << b->sensor.toStdString();
        }
    }
    for (const auto& row : town.landmarkTable) {
        const auto& sensor = *std::find_if(town.landmarkSensors.begin(), town.landmarkSensors.end(),
                                           [&](const auto& s) { return s.key == row.sensor; });
        std::vector<QPolygonF> shape{
            (sensor.large ? town.largeSensor : town.smallSensor).translated(sensor.x, sensor.y)};
        bool found = false;
        for (const QPointF& p : samples(shape)) {
            if (readOut(p).contains(row.text.ja)) {
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "no point reads out " << row.sensor.toStdString();
    }
}

TEST_F(RealTown, NoLabelOverprintsAnotherAtZoomOne) {
    auto& box = a.root->mapBox();
    a.root->MainCont->MainMc->setScale(1);
    for (app::Lang lang : {app::Lang::Japanese, app::Lang::English, app::Lang::TraditionalChinese,
                           app::Lang::SimplifiedChinese}) {
        langPack::SwitchPack(lang).LanFunc(*a.root->GuideHub, box, *a.root);
        struct Placed {
            std::string key;
            QRectF r;
        };
        std::vector<Placed> placed;
        auto add = [&](const std::string& key, const stage::Clip& c) {
            const QRectF r = c.bounds(&box);
            if (!r.isEmpty()) placed.push_back({key, r});
        };
        for (const auto* list : {&box.txtFldList, &box.townFldList, &box.NameList}) {
            for (const auto& [key, field] : *list) add(key.toStdString(), *field);
        }
        for (const auto& [key, clip] : box.labelClips) add(key.toStdString(), *clip);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                // Glows may touch; the text boxes themselves may not meet.
                const QRectF a1 = placed[i].r.adjusted(2, 2, -2, -2);
                const QRectF b1 = placed[j].r.adjusted(2, 2, -2, -2);
                EXPECT_FALSE(a1.intersects(b1)) << placed[i].key << " overprints " << placed[j].key
                                                << " in language " << static_cast<int>(lang);
            }
        }
    }
}

}  // namespace
