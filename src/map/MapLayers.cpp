#include "map/MapLayers.h"

#include <QPainterPath>

#include "art/Palette.h"
#include "stage/Shape.h"
#include "stage/TextField.h"

namespace map {

NowPointMc::NowPointMc() {
    name = "nowPoint";
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 14, 14);
    addChild(std::make_shared<stage::Shape>(ring, QBrush(QColor(0xF2, 0xA3, 0x3A, 0x55))));
    QPainterPath dot;
    dot.addEllipse(QPointF(0, 0), 7, 7);
    addChild(std::make_shared<stage::Shape>(dot, QBrush(art::kLantern), QPen(Qt::white, 2)));
}

map_box::map_box() {
    name = "map_box";
}
map_box::~map_box() = default;

void map_box::setUp() {
    nowPoint = std::make_shared<NowPointMc>();
    nowPoint->setPos(kParkedMarkerX, kParkedMarkerY);
    nowPoint->show();
    addChild(nowPoint);
}

MainMc::MainMc() {
    name = "MainMc";
    base_Mc = std::make_shared<stage::Clip>();
    base_Mc->name = "base_Mc";
    map_box = std::make_shared<map::map_box>();
    addChild(base_Mc);
    addChild(map_box);
}

MainMc::~MainMc() = default;

void MainMc::setUp() {
    map_box->setPos(kDefaultPanX, kDefaultPanY);
}

MainContMc::MainContMc() {
    name = "MainCont";
    MainMc = std::make_shared<map::MainMc>();
    addChild(MainMc);
}

MainContMc::~MainContMc() = default;

void MainContMc::setUp() {
    MainMc->setPos(0, 0);
    Path7 = MainMc->map_box.get();
}

}  // namespace map
