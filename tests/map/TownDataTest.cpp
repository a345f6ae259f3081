// The built-in town against what the rest of the app relies on: the counts, ids, keys and orders, that
// every anchor lies in the map area, that every block and every landmark row can be read out somewhere,
// that at zoom 1 no two labels overprint each other in any language, and that the picture shows no edge
// wherever the pan may take it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <set>

#include "app/AppRoot.h"
#include "art/Palette.h"
#include "guide/GuideHubMc.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/MapPicture.h"
#include "map/TownData.h"
#include "stage/FlickScroller.h"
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

// The pan's limits come from the map's frame, as they always have, while the picture runs on past it: at
// the smallest zoom, with the map at any of its rests, the whole screen below the top bar, with its side
// bands, lies over the picture.
TEST_F(RealTown, ThePictureCoversTheScreenAtEveryRestOfThePanAtTheSmallestZoom) {
    auto& zoomLayer = *a.root->MainCont->MainMc;
    const auto& s = zoomLayer.pan->settings();
    EXPECT_EQ((std::vector<int>{s.y.high, s.y.low, s.x.high, s.x.low}),
              (std::vector<int>{1330, -1270, 2260, -2260}))
        << "the limits that the directory's map positions were placed by";
    auto& box = a.root->mapBox();
    const QRectF picture = box.MapImg->bounds(&box);
    // A pinch that closes ends no lower than the bottom zoom times one event's factor.
    const double zoom = 0.4 * 0.995;
    zoomLayer.setScale(zoom);
    for (int x : {s.x.highRest, s.x.lowRest, 0}) {
        for (int y : {s.y.highRest, s.y.lowRest, 0}) {
            box.setPos(x, y);
            const QRectF screen(box.globalToLocal(QPointF(-80, zoomLayer.TPH)),
                                box.globalToLocal(QPointF(560, 800)));
            EXPECT_TRUE(picture.contains(screen)) << "pan " << x << ", " << y;
        }
    }
}

// The country fades out: just inside the extent's edge the picture is the bare paper that lies around it,
// while at the frame's edge it is still the map.
TEST_F(RealTown, TheCountryFadesOutIntoThePaperAtTheEdgeOfThePicture) {
    const map::MapPicture& picture = *a.root->mapBox().MapImg;
    const QRectF e = a.town->extent;
    const QRectF f = a.town->frame;
    constexpr double kSide = 20;
    // The square of kSide around `at`, moved inside the extent where it would reach past it.
    auto draw = [&](QPointF at) {
        const QPointF corner(std::clamp(at.x() - kSide / 2, e.left(), e.right() - kSide),
                             std::clamp(at.y() - kSide / 2, e.top(), e.bottom() - kSide));
        QImage image(static_cast<int>(kSide), static_cast<int>(kSide), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        picture.render(p, QRectF(corner, QSizeF(kSide, kSide)), 1);
        return image;
    };
    auto paperOnly = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - art::kPage.red()) > 2 ||
                    std::abs(c.green() - art::kPage.green()) > 2 ||
                    std::abs(c.blue() - art::kPage.blue()) > 2) {
                    return false;
                }
            }
        }
        return true;
    };
    const std::vector<QPointF> extentEdge = {e.topLeft(),
                                             e.topRight(),
                                             e.bottomLeft(),
                                             e.bottomRight(),
                                             {e.center().x(), e.top()},
                                             {e.center().x(), e.bottom()},
                                             {e.left(), e.center().y()},
                                             {e.right(), e.center().y()}};
    for (QPointF at : extentEdge) EXPECT_TRUE(paperOnly(draw(at))) << at.x() << ", " << at.y();
    int mapShows = 0;
    for (QPointF at :
         {QPointF(f.left(), 0), QPointF(f.right(), 0), QPointF(0, f.top()), QPointF(0, f.bottom())})
        mapShows += paperOnly(draw(at)) ? 0 : 1;
    EXPECT_EQ(mapShows, 4);
}

// At a zoom between whole pixels the extent's edge crosses a pixel: that pixel and those past it are the
// paper whole, with no faint line of the country where the picture ends.
TEST_F(RealTown, ThePictureEndsInPaperAtAZoomBetweenWholePixels) {
    const map::MapPicture& picture = *a.root->mapBox().MapImg;
    const QRectF e = a.town->extent;
    constexpr double kScale = 0.397;
    constexpr int kPixels = 16;
    constexpr double kSide = kPixels / kScale;
    // The edge crosses pixel 4 from the outside, counted along each side's outward normal, with less of
    // that pixel outside than inside: the extent's clip is rounded to whole pixels, and a pixel crossed
    // in its middle might be left out of it on one side and kept on another.
    constexpr double kOutside = 4.3;
    constexpr double kInside = (kPixels - kOutside) / kScale;
    struct Edge {
        const char* name;
        QPointF corner;     // of the area drawn
        bool vertical;      // whether the edge runs up and down
        bool outsideFirst;  // whether the pixels past the edge come first in the image
    };
    const Edge edges[] = {
        {"left", {e.left() - kOutside / kScale, e.center().y()}, true, true},
        {"right", {e.right() - kInside, e.center().y()}, true, false},
        {"top", {e.center().x(), e.top() - kOutside / kScale}, false, true},
        {"bottom", {e.center().x(), e.bottom() - kInside}, false, false},
    };
    for (const Edge& edge : edges) {
        // On the paper, as a tile is drawn.
        QImage image(kPixels, kPixels, QImage::Format_RGB32);
        image.fill(art::kPage);
        {
            QPainter p(&image);
            picture.render(p, QRectF(edge.corner, QSizeF(kSide, kSide)), kScale);
        }
        int notPaper = 0;
        for (int i = 0; i <= 4; ++i) {
            const int at = edge.outsideFirst ? i : kPixels - 1 - i;
            for (int j = 0; j < kPixels; ++j) {
                const QColor c = edge.vertical ? image.pixelColor(at, j) : image.pixelColor(j, at);
                if (std::abs(c.red() - art::kPage.red()) > 1 ||
                    std::abs(c.green() - art::kPage.green()) > 1 ||
                    std::abs(c.blue() - art::kPage.blue()) > 1)
                    ++notPaper;
            }
        }
        EXPECT_EQ(notPaper, 0) << edge.name;
    }
}

// A tile strokes only the stretches of a long line that come near it, with the dashes carried on across
// the breaks: a square drawn whole looks as it does drawn as four tiles, over the railway, the river and
// the main road, where each quarter's stretches begin elsewhere.
TEST_F(RealTown, ATileDrawsItsPartOfALongLineAsTheWholeLineIsDrawn) {
    const map::MapPicture& picture = *a.root->mapBox().MapImg;
    constexpr double kScale = 2;
    constexpr double kQuarter = 96;
    constexpr int kPixels = static_cast<int>(kQuarter * kScale);
    auto draw = [&](QRectF area) {
        QImage image(static_cast<int>(area.width() * kScale), static_cast<int>(area.height() * kScale),
                     QImage::Format_RGB32);
        image.fill(art::kPage);
        QPainter p(&image);
        picture.render(p, area, kScale);
        return image;
    };
    for (const QString& kind :
         {QStringLiteral("rail"), QStringLiteral("river"), QStringLiteral("mainroad")}) {
        const auto layer = std::find_if(a.town->picture.begin(), a.town->picture.end(),
                                        [&](const map::PictureLayer& l) { return l.kind == kind; });
        ASSERT_NE(layer, a.town->picture.end()) << kind.toStdString();
        const QPolygonF& line = layer->shapes.front();
        int differing = 0;
        // At points along the line, where it has long stretches on either side.
        for (int k = 1; k < 6; ++k) {
            const QPointF at = line[line.size() * k / 6];
            const QRectF whole(at - QPointF(kQuarter, kQuarter), QSizeF(2 * kQuarter, 2 * kQuarter));
            const QImage big = draw(whole);
            for (int qy = 0; qy < 2; ++qy) {
                for (int qx = 0; qx < 2; ++qx) {
                    const QImage quarter = draw(QRectF(
                        whole.topLeft() + QPointF(qx * kQuarter, qy * kQuarter), QSizeF(kQuarter, kQuarter)));
                    const QImage same = big.copy(qx * kPixels, qy * kPixels, kPixels, kPixels);
                    for (int y = 0; y < kPixels; ++y) {
                        for (int x = 0; x < kPixels; ++x) {
                            const QColor c = quarter.pixelColor(x, y), d = same.pixelColor(x, y);
                            if (std::abs(c.red() - d.red()) > 2 || std::abs(c.green() - d.green()) > 2 ||
                                std::abs(c.blue() - d.blue()) > 2)
                                ++differing;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << kind.toStdString();
    }
}

}  // namespace
