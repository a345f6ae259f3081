// Every kind of clip is repainted over all that it paints: drawn alone at a fractional device scale, no
// pixel it touches lies outside the device pixels of its repaint, shadows, glows and strokes included;
// and a clip is not skipped when the area to draw misses its bounds but meets what it paints past them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <optional>
#include <string>

#include "art/IconBadge.h"
#include "art/LoadingMark.h"
#include "guide/EntryCard.h"
#include "map/MapLayers.h"
#include "map/MapLegend.h"
#include "map/MapMarker.h"
#include "map/MapPicture.h"
#include "map/ScaleBar.h"
#include "map/TouchMark.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

using stage::ClipPtr;

// At this scale most whole stage units fall between pixels: 10 units make 22.5 pixels. An area
// that is too small or rounded the wrong way then loses an edge pixel that a whole-number scale
// could hide.
constexpr double kDeviceScale = 2.25;
// Room around the clip, in stage units, so that whatever it paints past its area lands in the image.
constexpr double kRoom = 40;
// A pixel covered at least this much is one a visitor could see missing.
constexpr int kVisibleAlpha = 8;

// The clock is declared before the stage that is built on it, so it is made first and destroyed
// last. The web sits here because the photo rows below load through it.
struct RepaintAreaTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage stage{clock};
    fakes::Web web;
};

// One row of the table: a name for the failure trace and a factory. The factory gets the running
// fixture, so a clip that needs a service takes the one belonging to that test.
struct Kind {
    const char* name;
    std::function<ClipPtr(RepaintAreaTest&)> make;
};

std::shared_ptr<stage::TextField> glowingText() {
    auto f = std::make_shared<stage::TextField>();
    stage::TextFormat format;
    format.size = 16;
    format.bold = true;
    f->setDefaultTextFormat(format);
    f->setAutoSize(stage::AutoSize::Left);
    f->setText(QStringLiteral("灯谷原 Hiyahara"));
    f->setFilters({stage::GlowFilter{QColor(0xF2, 0xA3, 0x3A), 1, 6, 6, 2, 2},
                   stage::GlowFilter{Qt::white, 1, 3, 3, 3, 1}});
    return f;
}

std::shared_ptr<map::LabelClip> label(map::LabelClip::Kind kind, double rotation) {
    auto c = std::make_shared<map::LabelClip>(kind, rotation);
    c->setLabel(QStringLiteral("本通り Hon St"), false);
    return c;
}

const std::vector<Kind>& kinds() {
    // The table is built once and kept, but it holds only factories, so no clip outlives the test
    // that made it.
    static const std::vector<Kind> rows = {
        {"stroked open path with a mitred corner and square caps",
         [](RepaintAreaTest&) -> ClipPtr {
             // The legs meet at about 23 degrees, so the mitre reaches well past the 3.5 units
             // that half the pen's width would add, and the square caps stick out beyond both open
             // ends.
             QPainterPath p;
             p.moveTo(0, 0);
             p.lineTo(60, 12);
             p.lineTo(0, 24);
             return std::make_shared<stage::Shape>(
                 p, Qt::NoBrush, QPen(Qt::black, 7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
         }},
        {"rounded panel with a hairline",
         [](RepaintAreaTest&) -> ClipPtr {
             return stage::Shape::rect(QRectF(0, 0, 120, 60), Qt::white, 10,
                                       QPen(QColor(0xDD, 0xD6, 0xC6), 1));
         }},
        {"touch mark",
         [](RepaintAreaTest&) -> ClipPtr { return std::make_shared<map::AddressTouchMarkMc>(); }},
        {"text field with glows", [](RepaintAreaTest&) -> ClipPtr { return glowingText(); }},
        {"text field with glows, scaled and turned",
         [](RepaintAreaTest&) -> ClipPtr {
             // The glows belong to a field that is itself scaled and turned, so the repaint has to
             // carry them through both transforms.
             auto f = glowingText();
             f->setScale(1.3);
             f->setRotation(25);
             return f;
         }},
        {"street label (a glow), turned",
         [](RepaintAreaTest&) -> ClipPtr { return label(map::LabelClip::Kind::Street, 30); }},
        {"landmark plate",
         [](RepaintAreaTest&) -> ClipPtr { return label(map::LabelClip::Kind::Landmark, 0); }},
        {"sign plate, turned",
         [](RepaintAreaTest&) -> ClipPtr { return label(map::LabelClip::Kind::Sign, -20); }},
        {"SVG picture",
         [](RepaintAreaTest&) -> ClipPtr {
             return std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/buttons/btn_grow.svg"));
         }},
        {"SVG picture, turned (drawn from its vectors)",
         [](RepaintAreaTest&) -> ClipPtr {
             auto p = std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/loading_object.svg"));
             p->setRotation(15);
             return p;
         }},
        {"badge",
         [](RepaintAreaTest&) -> ClipPtr {
             return std::make_shared<art::IconBadge>(QStringLiteral("place"), 44, QColor(0xF2, 0xA3, 0x3A),
                                                     Qt::white);
         }},
        {"loading mark", [](RepaintAreaTest&) -> ClipPtr { return std::make_shared<art::LoadingMark>(); }},
        {"enlarged photo with its shadow and loupe",
         [](RepaintAreaTest& t) -> ClipPtr {
             auto frame = std::make_shared<guide::PhotoFrame>(guide::PhotoPlace::First, false, 1.6, t.web);
             // The load starts before the reply is given, so there is a request for the picture to
             // answer, and the frame is drawn with its photo in place.
             frame->startLoad(QStringLiteral("http://h.example/p1.jpg"));
             QImage photo(40, 30, QImage::Format_RGB32);
             photo.fill(QColor(0x2E, 0x8B, 0x6A));
             t.web.replyImage(QStringLiteral("p1.jpg"), photo);
             frame->setScale(1.6);
             return frame;
         }},
        {"small photo still loading, its shadow",
         [](RepaintAreaTest& t) -> ClipPtr {
             auto frame = std::make_shared<guide::PhotoFrame>(guide::PhotoPlace::Third, false, 1.0, t.web);
             // No reply follows here, so the frame is measured and drawn without a photo.
             frame->startLoad(QString());
             frame->setScale(0.5);
             return frame;
         }},
        {"map marker with its card",
         [](RepaintAreaTest&) -> ClipPtr {
             auto m = std::make_shared<map::Pointing>();
             m->setLabel(QStringLiteral("郵便局<br>Post Office"));
             return m;
         }},
        {"scale bar", [](RepaintAreaTest&) -> ClipPtr { return std::make_shared<map::mapScaleMc>(); }},
        {"legend and compass rose",
         [](RepaintAreaTest&) -> ClipPtr { return std::make_shared<map::MapLegend>(57); }},
        {"map picture",
         [](RepaintAreaTest&) -> ClipPtr {
             auto p = std::make_shared<map::MapPicture>(fakes::tinyTown());
             // Part 2 of the test compares separate draws pixel by pixel, so each draw has to be
             // complete in itself and not leave tiles for a later one.
             p->setUnlimitedTileBudget(true);
             p->setScale(0.23);
             return p;
         }},
    };
    return rows;
}

// Each kind goes on the stage by itself. Its invalidate() is recorded as the repaint, then the
// stage is drawn once whole and four times in strips around the bounds, and those images are held
// against the repaint and against each other.
TEST_F(RepaintAreaTest, EveryKindOfClipIsRepaintedOverAllThatItPaints) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const ClipPtr clip = kind.make(*this);
        // The offset is added to the place the factory gave. It keeps the clip away from the
        // stage's origin, so a repaint given in the clip's own coordinates would not match by
        // chance.
        clip->setPos(clip->x() + 37.3, clip->y() + 41.7);
        stage.root().addChild(clip);
        // Set-ups are deferred when a clip is added. They have to run before anything is measured,
        // as a clip may create its content there.
        stage.runPendingSetUps();

        std::optional<QRectF> repaint;
        // One invalidate() may report several rectangles, so they are united into one.
        stage.setRepaintHandler([&](const QRectF& r) { repaint = repaint ? repaint->united(r) : r; });
        clip->invalidate();
        // The handler refers to a local of this loop pass, so it is taken off before that local
        // ends. Painting and removing the clip below can then no longer enlarge the recorded area.
        stage.setRepaintHandler({});
        // This ends the whole test, not just this kind, because the recorded area is dereferenced
        // below.
        ASSERT_TRUE(repaint);

        const QRectF bounds = clip->bounds(nullptr);
        const QRectF region = bounds.adjusted(-kRoom, -kRoom, kRoom, kRoom);
        // Qt applies the left factor first: move the region's corner to 0,0, then scale. The
        // bounds' left and top edges therefore land at pixel 40 * 2.25 = 90, whatever the clip's
        // position.
        const QTransform toDevice = QTransform::fromTranslate(-region.left(), -region.top()) *
                                    QTransform::fromScale(kDeviceScale, kDeviceScale);
        // Rounded outwards, so a partly covered last column or row still has its pixel. Bounds 100
        // units wide give (100 + 80) * 2.25 = 405 pixels.
        const QSize size = toDevice.mapRect(region).toAlignedRect().size();
        auto draw = [&](const QRect& pixels) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            // Set before the transform, so the rectangle is read as device pixels; after
            // setTransform it would be taken as stage units.
            p.setClipRect(pixels);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setTransform(toDevice);
            // The stage gets the same area mapped back to stage units, which is what it can use to
            // decide which clips to draw.
            stage.paint(p, toDevice.inverted().mapRect(QRectF(pixels)));
            return image;
        };
        const QImage whole = draw(QRect(QPoint(0, 0), size));

        // 1. Every touched pixel lies in the repaint.
        const QRect allowed = stage::Stage::repaintPixels(*repaint, toDevice);
        int touched = 0, outside = 0;
        QRect stray;
        for (int y = 0; y < whole.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            for (int x = 0; x < whole.width(); ++x) {
                // Any alpha above zero counts here, even 1, which is stricter than the visibility
                // limit used in part 2.
                if (qAlpha(line[x]) == 0) continue;
                ++touched;
                if (allowed.contains(x, y)) continue;
                ++outside;
                // Uniting with the empty starting rectangle gives the pixel itself, so the message
                // shows the box around all stray pixels.
                stray = stray.united(QRect(x, y, 1, 1));
            }
        }
        // A clip that drew nothing would pass both parts, so something must have been painted.
        EXPECT_GT(touched, 0);
        EXPECT_EQ(outside, 0) << "touched pixels " << stray.left() << ".." << stray.right() << " x "
                              << stray.top() << ".." << stray.bottom() << ", repaint " << allowed.left()
                              << ".." << allowed.right() << " x " << allowed.top() << ".."
                              << allowed.bottom();

        // 2. An area to draw beside the clip's bounds still draws what the clip paints there.
        const QRect inner = toDevice.mapRect(bounds).toAlignedRect();
        const QRect image(QPoint(0, 0), size);
        // QRect's right and bottom are inclusive, hence the steps of one. With bounds 100 units
        // wide, inner spans columns 90 to 314 of 0 to 404, so the right strip is 315 to 404 and
        // the left one 0 to 89. The strips overlap in the corners, which does no harm as each is
        // drawn and counted separately.
        const QRect beside[] = {QRect(QPoint(inner.right() + 1, 0), image.bottomRight()),
                                QRect(QPoint(0, inner.bottom() + 1), image.bottomRight()),
                                QRect(image.topLeft(), QPoint(inner.left() - 1, image.bottom())),
                                QRect(image.topLeft(), QPoint(image.right(), inner.top() - 1))};
        // The four counts are joined into one string, so a single failure shows every side at
        // once.
        std::string undrawn;
        for (const QRect& strip : beside) {
            // No strip meets the bounds, so a stage that chose clips by their bounds alone would
            // leave it blank and each visible pixel of the whole drawing there would count as
            // missing.
            const QImage part = draw(strip);
            int missing = 0;
            for (int y = strip.top(); y <= strip.bottom(); ++y) {
                for (int x = strip.left(); x <= strip.right(); ++x) {
                    // Drawn clipped, a turned picture may blend its edge a shade differently.
                    if (qAlpha(part.pixel(x, y)) == 0 && qAlpha(whole.pixel(x, y)) >= kVisibleAlpha)
                        ++missing;
                }
            }
            undrawn += " " + std::to_string(missing);
        }
        EXPECT_EQ(undrawn, " 0 0 0 0") << "pixels left undrawn right of, below, left of and above the bounds";
        // The next kind must be alone on the stage, or its image would contain this clip too.
        clip->removeFromParent();
    }
}

}  // namespace
