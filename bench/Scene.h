#pragma once
// The whole app with the real town, past its splash, on a hand-stepped stage, painted at the device size
// that the benchmarks measure: 1080 x 1800 pixels.

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "app/AppRoot.h"
#include "map/MapLayers.h"
#include "map/TownData.h"
#include "support/FakeServices.h"

namespace bench {

constexpr int kDeviceWidth = 1080;
constexpr int kDeviceHeight = 1800;
constexpr double kDeviceScale = kDeviceWidth / 480.0;
const QPointF kTownCentre(1415, 477);

// The whole app with the real town, past its splash, on a hand-stepped stage.
struct Scene {
    fakes::App app;
    QImage frame{kDeviceWidth, kDeviceHeight, QImage::Format_RGB32};

    Scene() {
        auto load = map::loadTown(QStringLiteral(":/town/town.json"));
        if (!load.town) {
            std::fprintf(stderr, "%s\n", qPrintable(load.error));
            std::exit(1);
        }
        app.town = std::make_shared<const map::TownData>(std::move(*load.town));
        app.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        app.start();
        app.run(5.2);
    }

    map::map_box& box() { return app.root->mapBox(); }
    map::MainMc& zoomLayer() { return *app.root->MainCont->MainMc; }

    void paint() {
        QPainter p(&frame);
        p.scale(kDeviceScale, kDeviceScale);
        app.stage.paint(p, QRectF(-80, 0, 640, 800));
    }

    void centreOn(QPointF mapPoint, double zoom) {
        zoomLayer().setScale(zoom);
        box().setPos(-mapPoint.x(), -mapPoint.y());
    }
};

// One scene for the whole run, since building the town's caches is itself a cost.
Scene& scene();

}  // namespace bench
