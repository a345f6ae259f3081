#include "map/MapLayers.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "art/IconBadge.h"
#include "art/Palette.h"
#include "map/AddressDsp.h"
#include "map/MapLegend.h"
#include "map/MapPicture.h"
#include "map/TouchMark.h"
#include "map/TownData.h"
#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/TextField.h"

namespace map {

namespace {

// The label formats and glows of the three kinds of map label.
const QColor kLabelInk(0x33, 0x33, 0x33);
stage::TextFormat labelFormat(double size) {
    stage::TextFormat f;
    f.align = stage::Align::Center;
    f.size = size;
    f.color = kLabelInk;
    return f;
}
const stage::TextFormat WF = labelFormat(10);
const stage::TextFormat WB = labelFormat(18);
const stage::TextFormat WC = labelFormat(24);
const stage::GlowFilter gl_filter{QColor(0xDE, 0xFF, 0xFF), 1, 6, 6, 4, 1};
const stage::GlowFilter town_gl_filter{QColor(0xFF, 0xEA, 0x97), 1, 4, 4, 4, 1};

// Where the pan stops: the map's top edge under the top bar, its other edges at the screen's.
constexpr double kPanFriction = 1.33355;

struct Badge {
    const char* kind;
    const char* ligature;
    QColor colour;
};
const Badge kBadges[] = {
    {"supermarket", "shopping_cart", QColor(0xC8, 0x50, 0x2E)},
    {"farmcoop", "agriculture", QColor(0x2E, 0x8B, 0x6A)},
    {"rail", "train", QColor(0x4E, 0x64, 0x72)},
    {"pharmacy", "local_pharmacy", QColor(0x2E, 0x8B, 0x6A)},
    {"conveniencestore", "storefront", QColor(0x2F, 0x6D, 0xB0)},
    {"drugstore", "medication", QColor(0x8A, 0x4F, 0xA3)},
    {"homecentre", "hardware", QColor(0x7A, 0x6A, 0x55)},
    {"burger", "lunch_dining", QColor(0xC8, 0x50, 0x2E)},
    {"rental", "movie", QColor(0x8A, 0x4F, 0xA3)},
    {"grocer", "local_grocery_store", QColor(0x2E, 0x8B, 0x6A)},
    {"post", "local_post_office", QColor(0xC8, 0x50, 0x2E)},
    {"cardealer", "directions_car", QColor(0x3F, 0x6E, 0x8C)},
    {"carrental", "car_rental", QColor(0x3F, 0x6E, 0x8C)},
    {"fuel", "local_gas_station", QColor(0x4E, 0x64, 0x72)},
};
constexpr double kBadgeDiameter = 20;
constexpr double kWifiDiameter = 24;
const QColor kWifiColour(0x2F, 0x6D, 0xB0);

std::shared_ptr<stage::Clip> logoBadge(const QString& kind) {
    for (const Badge& b : kBadges) {
        if (kind == QLatin1String(b.kind)) {
            return std::make_shared<art::IconBadge>(QString::fromLatin1(b.ligature), kBadgeDiameter, b.colour,
                                                    art::kOnBar);
        }
    }
    return std::make_shared<art::IconBadge>(QStringLiteral("store"), kBadgeDiameter, art::kEnquiries,
                                            art::kOnBar);
}

std::shared_ptr<stage::Shape> sensorShape(const std::vector<QPolygonF>& rings) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& r : rings) path.addPolygon(r);
    path.closeSubpath();
    return std::make_shared<stage::Shape>(path, QBrush(QColor(255, 0, 0, 60)));
}

}  // namespace

// --- The current-position marker and the label clips -------------------------------------------------

NowPointMc::NowPointMc() {
    name = "nowPoint";
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 16, 16);
    addChild(std::make_shared<stage::Shape>(ring, QBrush(QColor(0x2F, 0x6D, 0xB0, 0x40))));
    QPainterPath dot;
    dot.addEllipse(QPointF(0, 0), 7.5, 7.5);
    addChild(std::make_shared<stage::Shape>(dot, QBrush(QColor(0x2F, 0x6D, 0xB0)), QPen(Qt::white, 2.5)));
}

namespace {
constexpr double kPlatePadding = 3;
// How far a plate's drawing reaches past the plate: the outer half of its outline, at most 0.6 wide.
constexpr double kPlateReach = 1;
const QColor kStreetInk(0x7A, 0x5A, 0x2A);
const QColor kSignBlue(0x2F, 0x6D, 0xB0);
}  // namespace

LabelClip::LabelClip(Kind kind, double rotation) : kind_(kind) {
    field_ = std::make_shared<stage::TextField>();
    field_->name = "LandName_Tb";
    stage::TextFormat f;
    f.align = stage::Align::Center;
    switch (kind) {
        case Kind::Landmark:
            f.size = 11;
            f.bold = true;
            f.color = art::kText;
            break;
        case Kind::Street:
            f.size = 12;
            f.bold = true;
            f.color = kStreetInk;
            field_->setFilters({stage::GlowFilter{QColor(0xFF, 0xFF, 0xFF), 1, 3, 3, 3, 1}});
            break;
        case Kind::Sign:
            f.size = 11;
            f.bold = true;
            f.color = QColor(0xFF, 0xFF, 0xFF);
            break;
    }
    field_->setDefaultTextFormat(f);
    field_->setAutoSize(stage::AutoSize::Center);
    field_->setMultiline(true);
    addChild(field_);
    setRotation(rotation);
}

void LabelClip::setLabel(const QString& text, bool html) {
    if (html) {
        field_->setHtmlText(text);
    } else {
        field_->setText(text);
    }
    // Like the map's other labels, the text is centred on the clip's x with its top edge at its y.
    field_->setPos(0, 0);
    selfGeometryChanged();
}

QRectF LabelClip::plate() const {
    // The plate lies around the field's own box, whatever the font's line metrics.
    const QRectF box = field_->bounds(this);
    return box.adjusted(-kPlatePadding + 2, 0, kPlatePadding - 2, 0);
}

QRectF LabelClip::selfBounds() const {
    return kind_ == Kind::Street ? QRectF() : plate();
}

QRectF LabelClip::selfPaintBounds() const {
    if (kind_ == Kind::Street) return {};
    return plate().adjusted(-kPlateReach, -kPlateReach, kPlateReach, kPlateReach);
}

void LabelClip::paintSelf(QPainter& painter) const {
    if (kind_ == Kind::Street) return;
    cache_.paint(painter, selfPaintBounds(), [this](QPainter& p) { drawPlate(p); });
}

void LabelClip::drawPlate(QPainter& painter) const {
    if (kind_ == Kind::Landmark) {
        painter.setPen(QPen(QColor(0xA8, 0x99, 0x7E), 1));
        painter.setBrush(QColor(0xFF, 0xFD, 0xF6, 0xE6));
        painter.drawRoundedRect(plate(), 4, 4);
    } else {
        painter.setPen(QPen(Qt::white, 1.2));
        painter.setBrush(kSignBlue);
        painter.drawRoundedRect(plate(), 3, 3);
    }
}

// --- The map clip -----------------------------------------------------------------------------------

map_box::map_box(std::shared_ptr<const TownData> town) : town_(std::move(town)) {
    name = "map_box";
    // The drawn art: the picture, the logo marks, the label clips, the district sensors and the legend.
    MapImg = std::make_shared<MapPicture>(town_);
    addChild(MapImg);
    for (const auto& m : town_->logoMarks) {
        auto badge = logoBadge(m.kind);
        badge->name = m.name.toStdString();
        badge->setPos(m.x, m.y);
        logoMarks[m.name] = badge;
        addChild(badge);
    }
    auto makeClips = [&](const std::vector<LabelClipRecord>& records, LabelClip::Kind kind) {
        for (const auto& r : records) {
            auto c = std::make_shared<LabelClip>(kind, r.rotation);
            c->name = r.name.toStdString();
            labelClips[r.name] = c;
            addChild(c);
        }
    };
    makeClips(town_->landmarkClips, LabelClip::Kind::Landmark);
    makeClips(town_->streetClips, LabelClip::Kind::Street);
    makeClips(town_->signClips, LabelClip::Kind::Sign);
    for (const auto& d : town_->districts) {
        auto sensor = std::make_shared<stage::Clip>();
        sensor->name = d.sensor.toStdString();
        sensor->addChild(sensorShape(d.outline));
        auto addBlock = [&](const BlockRecord& b) {
            auto s = sensorShape(b.outline);
            s->name = b.sensor.toStdString();
            sensor->addChild(s);
        };
        for (const auto& b : d.blocks) addBlock(b);
        if (d.inner) addBlock(*d.inner);
        districtSensors.push_back(sensor);
        addChild(sensor);
    }
    NaviMark = std::make_shared<MapLegend>(town_->northDegrees);
    NaviMark->setPos(town_->legend);
    addChild(NaviMark);
}

map_box::~map_box() = default;

void map_box::setUp() {
    // 1. The touch mark of each press.
    connections_ += pressed.connect([this](stage::PointerEvent& e) { onMarking(e.stagePos); });
    // 2. The logo marks that the set-up moves.
    for (const auto& m : town_->logoMarks) {
        if (!m.moved) continue;
        const std::pair<int, int> at(static_cast<int>(m.x), static_cast<int>(m.y));
        positionPairs[m.pair] = at;
        logoMarks[m.name]->setPos(at.first, at.second);
    }
    // 3 and 4. The label clips with their Japanese texts, plain.
    auto place = [&](const std::vector<LabelClipRecord>& records) {
        for (const auto& r : records) {
            positionPairs[r.name] = {static_cast<int>(r.x), static_cast<int>(r.y)};
            auto& c = labelClips[r.name];
            c->setPos(r.x, r.y);
            c->setLabel(r.text.ja, false);
        }
    };
    place(town_->landmarkClips);
    place(town_->streetClips);
    place(town_->signClips);
    // 5 to 8. The district, river and place labels.
    for (const auto& r : town_->districtLabels) TownName(r.x, r.y, r.text.ja, r.id);
    for (const auto& r : town_->riverLabels) ReverName(r.x, r.y, r.text.ja, r.id);
    for (const auto& r : town_->placeLabels) ObjectName(r.x, r.y, r.text.ja, r.id);
    // 9. The current-position marker, parked in the corner.
    nowPoint = std::make_shared<NowPointMc>();
    nowPoint->setPos(kParkedMarkerX, kParkedMarkerY);
    nowPoint->show();
    addChild(nowPoint);
    // 10. The wifi logos, hidden until the wifi page shows them.
    for (std::size_t i = 0; i < town_->wifi.size(); ++i) {
        auto spot =
            std::make_shared<art::IconBadge>(QStringLiteral("wifi"), kWifiDiameter, kWifiColour, art::kOnBar);
        spot->name = "FreeSpot" + std::to_string(i + 1);
        spot->hide();
        spot->setPos(town_->wifi[i]);
        FreeSpot.push_back(spot);
        addChild(spot);
    }
    // 11. The district sensors are never shown.
    for (auto& s : districtSensors) s->hide();
    // 12. The landmark sensors.
    for (const auto& r : town_->landmarkSensors) {
        QPainterPath path;
        path.addPolygon(r.large ? town_->largeSensor : town_->smallSensor);
        path.closeSubpath();
        auto s = std::make_shared<stage::Shape>(path, QBrush(QColor(0, 0, 255, 60)));
        s->name = r.key.toStdString();
        s->setPos(r.x, r.y);
        s->hide();
        addChild(s);
        landmarkSensors[r.key] = s;
    }
}

// Each maker, in this order: makes the field, files it under its key, gives it its kind's format and
// glow, centred auto-size and lines broken only at <br>, puts it at (x, y), writes the text and adds it.
void map_box::makeLabel(std::map<QString, std::shared_ptr<stage::TextField>>& list, const QString& key,
                        const stage::TextFormat& format, const stage::GlowFilter& glow, double x, double y,
                        const QString& html) {
    auto f = std::make_shared<stage::TextField>();
    f->name = key.toStdString();
    list[key] = f;
    f->setDefaultTextFormat(format);
    f->setFilters({glow});
    f->setAutoSize(stage::AutoSize::Center);
    f->setMultiline(true);
    f->setPos(x, y);
    f->setHtmlText(html);
    addChild(f);
}

void map_box::TownName(double x, double y, const QString& html, const QString& id) {
    makeLabel(townFldList, QStringLiteral("TName") + id, WC, town_gl_filter, x, y, html);
}

void map_box::ReverName(double x, double y, const QString& html, const QString& id) {
    makeLabel(txtFldList, QStringLiteral("RName") + id, WB, gl_filter, x, y, html);
}

void map_box::ObjectName(double x, double y, const QString& html, const QString& id) {
    makeLabel(NameList, QStringLiteral("PName") + id, WF, gl_filter, x, y, html);
}

void map_box::onMarking(QPointF stagePos) {
    auto mark = std::make_shared<AddressTouchMarkMc>();
    mark->setPos(globalToLocal(stagePos));
    mark->setMouseEnabled(false);
    mark->setMouseChildren(false);
    addChild(mark);
}

// --- The zoom layer and its pan ---------------------------------------------------------------------

MainMc::MainMc(std::shared_ptr<const TownData> town) {
    name = "MainMc";
    base_Mc = std::make_shared<stage::Clip>();
    base_Mc->name = "base_Mc";
    map_box = std::make_shared<map::map_box>(std::move(town));
    addChild(base_Mc);
    addChild(map_box);
}

MainMc::~MainMc() = default;

void MainMc::setUp() {
    // The map clip's content, the picture taken at its frame: the country that fades out around it lies
    // past the limits, for the small zooms and the screen's side bands.
    QRectF extent = map_box->MapImg->transformTo(map_box.get()).mapRect(map_box->MapImg->frame());
    for (const auto& child : map_box->children()) {
        if (child != map_box->MapImg) extent |= child->bounds(map_box.get());
    }
    MapW = extent.width();
    MapH = extent.height();
    map_box->setPos(kDefaultPanX, kDefaultPanY);
    const int areaUp = static_cast<int>(std::trunc((MapH - AreaHeight) / 2 + TPH));
    const int areaDown = static_cast<int>(std::trunc(-(MapH - AreaHeight) / 2));
    const int areaLeft = static_cast<int>(std::trunc((MapW - AreaWidth) / 2));
    const int areaRight = static_cast<int>(std::trunc(-(MapW - AreaWidth) / 2));
    stage::FlickScroller::Settings s;
    s.y = {true, areaDown, areaUp, areaDown + 1, areaUp + 1};
    s.x = {true, areaRight, areaLeft, areaRight + 1, areaLeft + 1};
    s.rub = kPanFriction;
    s.form = stage::FlickScroller::Form::Hub;
    s.limitChain = stage::FlickScroller::LimitChain::OnePerTick;
    s.tweenEndUnbindsAll = true;
    s.onPress = [this](stage::FlickScroller&) {
        if (onDragStart) onDragStart();
    };
    if (stage::Stage* st = stage()) pan = std::make_unique<stage::FlickScroller>(*st, map_box, s);
}

// --- The container and the address read-out ---------------------------------------------------------

MainContMc::MainContMc(std::shared_ptr<const TownData> town) {
    name = "MainCont";
    MainMc = std::make_shared<map::MainMc>(std::move(town));
    addChild(MainMc);
}

MainContMc::~MainContMc() = default;

void MainContMc::setUp() {
    MainMc->setPos(0, 0);
    Path7 = MainMc->map_box.get();
    readOut_ = moved.connect([this](stage::PointerEvent& e) { GetTownName(e.stagePos); });
}

QString MainContMc::doDspTownName(app::Lang lang, const QString& tnjp, const QString& tnen,
                                  const QString& tnch, int block, const QString& lmn) {
    const QString number = block >= 0 ? QString::number(block) : QString();
    switch (lang) {
        case app::Lang::Japanese:
            return QStringLiteral("灯谷原市 ") + tnjp + number + lmn + QStringLiteral(" 付近です");
        case app::Lang::English:
            return QStringLiteral("Hiyahara ") + tnen + number + lmn + QStringLiteral(" near");
        case app::Lang::TraditionalChinese:
            return QStringLiteral("灯谷原市 ") + tnch + number + lmn + QStringLiteral(" 附近");
        case app::Lang::SimplifiedChinese:
            // The district table has one Chinese name, in Traditional characters: the Simplified line
            // names the district as the Japanese table writes it.
            return QStringLiteral("灯谷原市 ") + tnjp + number + lmn + QStringLiteral(" 附近");
        case app::Lang::None:
            break;
    }
    return QStringLiteral("灯谷原市 ") + tnjp + number + lmn + QStringLiteral(" 付近");
}

void MainContMc::GetTownName(QPointF stagePos) {
    if (!Path7) return;
    auto line = addressLine.lock();
    if (!line) return;
    const app::Lang lang = language ? language() : app::Lang::None;
    const TownData& town = Path7->town();
    auto write = [&](const QString& text) { line->AddressTb->setHtmlText(text); };

    // ninjya: the first landmark of the table under the point.
    QString lmn;
    for (const auto& row : town.landmarkTable) {
        auto it = Path7->landmarkSensors.find(row.sensor);
        if (it == Path7->landmarkSensors.end() || !it->second->hitTestPoint(stagePos, true)) continue;
        switch (lang) {
            case app::Lang::English:
                lmn = row.text.en;
                break;
            case app::Lang::TraditionalChinese:
                lmn = row.text.zhHant;
                break;
            case app::Lang::SimplifiedChinese:
                lmn = row.text.zhHans;
                break;
            default:
                lmn = row.text.ja;
                break;
        }
        break;
    }
    const DistrictHit hit = districtAt(stagePos);
    if (hit.keepsLine) return;
    if (!hit.district) {
        write(QString());
        return;
    }
    const DistrictRow& d = *hit.district;
    write(doDspTownName(lang, d.ja, d.en, d.zh, hit.block, lmn));
}

MainContMc::DistrictHit MainContMc::districtAt(QPointF stagePos) const {
    if (!Path7) return {};
    const TownData& town = Path7->town();
    // The first district of the table under the point decides; a point in its area but in none of its
    // blocks leaves the line as it was.
    for (std::size_t i = 0; i < town.districts.size() && i < Path7->districtSensors.size(); ++i) {
        const DistrictRow& d = town.districts[i];
        const auto& sensor = Path7->districtSensors[i];
        if (!sensor->hitTestPoint(stagePos, true)) continue;
        // Children: the district's outline first, then its block sensors (or its inner sensor) in order.
        const auto& kids = sensor->children();
        if (d.numbered) {
            for (std::size_t b = 0; b < d.blocks.size() && b + 1 < kids.size(); ++b) {
                if (kids[b + 1]->hitTestPoint(stagePos, true)) return {&d, d.blocks[b].reports, false};
            }
        } else if (kids.size() > 1 && kids[1]->hitTestPoint(stagePos, true)) {
            return {&d, -1, false};
        }
        return {nullptr, -1, true};
    }
    return {};
}

}  // namespace map
