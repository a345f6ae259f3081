#include "guide/EntryCard.h"

#include <QPainter>
#include <algorithm>
#include <optional>

#include "art/LoadingMark.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "stage/ImageLoader.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/TextField.h"

namespace guide {

namespace {

// Where each place puts its photo area, loading mark and loupe, in the frame's units, and whether the
// still empty image loader stands above the mark from the start. The rows are the three photo slots.
struct PlaceRow {
    const char* slotName;
    int loadMcY;  // the photo area's top lies this far above the frame's origin
    QPointF markAt;
    QPointF loupeAt;
    bool loaderAtStart;
};

const PlaceRow kPlaces[] = {
    {"PhotoLoader31Mc_524", 0, {125, 100}, {212, 164}, false},
    {"PhotoLoader32Mc_548", 100, {125, -14.25}, {212, 39}, false},
    {"PhotoLoader33Mc_547", 200, {125, -112}, {212, -39}, true},
};

const PlaceRow& rowOf(PhotoPlace p) {
    return kPlaces[static_cast<int>(p)];
}

constexpr double kFrameWidth = 130;  // the small state, half the frame's drawn size
constexpr double kFrameHeight = 105;
constexpr double kButtonDiameter = 56;
constexpr double kPanelLeft = 2;
constexpr double kPanelWidth = 476;
constexpr double kRuleEnd = 470;
// A soft edge below and to the right of a photo frame, which lifts a large photo off the texts it covers.
const QColor kShadow(0, 0, 0, 28);
constexpr QPointF kShadowOffset(2, 3);
constexpr double kLoupeDiameter = 48;
// A name takes up to two lines at its size; the description starts below it, at its drawn place when
// the name takes one line, lower when it takes two.
constexpr double kNameHeight = 64;
constexpr double kNameToDescription = 6;
constexpr double kDescriptionToPanelEdge = 8;

// A text field's place and box, as drawn and as the set-up puts it.
struct FieldRow {
    QPointF at;
    QSizeF size;
};

enum class FieldRole { Name, Comment, Detail, Phone, Price };

struct CardRow {
    const char* name;
    double height;     // of the panel as drawn, which is the card's height before its set-up
    QPointF ruleFrom;  // a hairline that sets the address or the wine's details off from the description
    double bigScale;
    bool loadsOwnPhotos;
    bool raisesPressedPhoto;
    bool oneLargeAtATime;
    std::vector<QPointF> frames;
    std::optional<FieldRow> Name{}, Comment{}, Address{}, TelNumber{};
    std::optional<FieldRow> Type{}, capacity1{}, capacity2{}, Price1{}, Price2{};
    std::optional<QPointF> ShopMarkBtn{}, TellPushBtn{}, TweetMarkBtn{}, MailMarkBtn{}, WebPushBtn{};
};

const CardRow& rowOf(CardKind k) {
    static const CardRow rows[] = {
        {.name = "GuideInfoMc",
         .height = 460,
         .ruleFrom = {154, 318},
         .bigScale = 1.6,
         .loadsOwnPhotos = true,
         .raisesPressedPhoto = true,
         .oneLargeAtATime = false,
         .frames = {{6, 4}, {6, 166}},
         .Name = FieldRow{{146, 6}, {324, kNameHeight}},
         .Comment = FieldRow{{146, 44}, {324, 272}},
         .Address = FieldRow{{154, 326}, {320, 128}},
         .TelNumber = FieldRow{{154, 354}, {310, 30}},
         .ShopMarkBtn = QPointF(112, 274),
         .TellPushBtn = QPointF(39, 274),
         .TweetMarkBtn = QPointF(39, 350),
         .MailMarkBtn = QPointF(112, 350)},
        {.name = "GuideInfo2Mc",
         .height = 456,
         .ruleFrom = {146, 316},
         .bigScale = 1.4,
         .loadsOwnPhotos = false,
         .raisesPressedPhoto = false,
         .oneLargeAtATime = false,
         .frames = {{4, 4}},
         .Name = FieldRow{{146, 8}, {324, kNameHeight}},
         .Comment = FieldRow{{146, 42}, {324, 272}},
         .Address = FieldRow{{146, 323}, {320, 128}},
         .TelNumber = FieldRow{{146, 352}, {320, 30}},
         .TellPushBtn = QPointF(55, 334),
         .WebPushBtn = QPointF(55, 254)},
        {.name = "GuideInfo3Mc",
         .height = 496,
         .ruleFrom = {146, 314},
         .bigScale = 1.4,
         .loadsOwnPhotos = false,
         .raisesPressedPhoto = true,
         .oneLargeAtATime = true,
         .frames = {{4, 4}, {4, 164}, {4, 324}},
         .Name = FieldRow{{146, 8}, {324, kNameHeight}},
         .Comment = FieldRow{{146, 44}, {324, 268}},
         .Address = FieldRow{{146, 321}, {320, 128}},
         .ShopMarkBtn = QPointF(52, 376),
         .TellPushBtn = QPointF(52, 454)},
        {.name = "GuideInfo4Mc",
         .height = 594,
         .ruleFrom = {146, 452},
         .bigScale = 1.6,
         .loadsOwnPhotos = false,
         .raisesPressedPhoto = true,
         .oneLargeAtATime = true,
         .frames = {{4, 4}, {4, 164}, {4, 324}},
         .Name = FieldRow{{146, 8}, {324, kNameHeight}},
         .Comment = FieldRow{{146, 44}, {324, 404}},
         .Address = FieldRow{{146, 460}, {320, 128}},
         .ShopMarkBtn = QPointF(108, 410),
         .TweetMarkBtn = QPointF(37, 475),
         .MailMarkBtn = QPointF(108, 475)},
        {.name = "GuideInfo5Mc",
         .height = 372,
         .ruleFrom = {146, 250},
         .bigScale = 1.6,
         .loadsOwnPhotos = true,
         .raisesPressedPhoto = true,
         .oneLargeAtATime = false,
         .frames = {{6, 4}, {6, 166}},
         .Name = FieldRow{{146, 6}, {324, kNameHeight}},
         .Comment = FieldRow{{146, 44}, {324, 204}},
         .Type = FieldRow{{146, 256}, {324, 26}},
         .capacity1 = FieldRow{{146, 288}, {160, 28}},
         .capacity2 = FieldRow{{146, 320}, {160, 28}},
         .Price1 = FieldRow{{310, 288}, {160, 28}},
         .Price2 = FieldRow{{310, 320}, {160, 28}},
         .TweetMarkBtn = QPointF(39, 274),
         .MailMarkBtn = QPointF(112, 274)},
    };
    return rows[static_cast<int>(k)];
}

stage::TextFormat formatOf(FieldRole role) {
    switch (role) {
        case FieldRole::Name:
            return art::format(art::kEntryNameSize, art::kText, stage::Align::Left, true);
        case FieldRole::Comment:
            return art::format(art::kBodySize - 1, art::kText);
        case FieldRole::Detail:
            return art::format(art::kCaptionSize, art::kSecondaryText);
        case FieldRole::Phone:
            return art::format(art::kBodySize, art::kText, stage::Align::Left, true);
        case FieldRole::Price:
            return art::format(art::kBodySize, art::kText, stage::Align::Right, true);
    }
    return {};
}

std::shared_ptr<stage::TextField> makeField(const char* name, const std::optional<FieldRow>& row,
                                            FieldRole role, stage::Clip& card) {
    if (!row) return nullptr;
    auto field = stage::make<stage::TextField>(name);
    auto format = formatOf(role);
    field->setDefaultTextFormat(format);
    const bool severalLines =
        role == FieldRole::Comment || role == FieldRole::Detail || role == FieldRole::Name;
    field->setMultiline(severalLines);
    field->setWordWrap(severalLines);
    field->setShrinkToFit(true);
    if (!severalLines) field->setVerticalAlign(stage::VerticalAlign::Middle);
    field->setFieldSize(row->size.width(), row->size.height());
    field->setPos(row->at);
    card.addChild(field);
    return field;
}

// A round button with an icon, centred on its origin; the icon hands its touches to the button.
std::shared_ptr<stage::Clip> makeButton(const char* name, const std::optional<QPointF>& at,
                                        std::shared_ptr<art::IconBadge> face, stage::Clip& card) {
    if (!at) return nullptr;
    auto button = stage::make<stage::Clip>(name);
    button->addChild(std::move(face));
    button->setPos(*at);
    card.addChild(button);
    return button;
}

std::shared_ptr<art::IconBadge> icon(const char* ligature, const QColor& colour) {
    return std::make_shared<art::IconBadge>(QString::fromLatin1(ligature), kButtonDiameter, colour,
                                            art::kOnBar);
}

void placeField(stage::TextField* field, const std::optional<FieldRow>& row) {
    if (!field || !row) return;
    field->setPos(row->at);
    field->setFieldSize(row->size.width(), row->size.height());
}

}  // namespace

zoomIcon::zoomIcon()
    : art::IconBadge(QStringLiteral("zoom_in"), kLoupeDiameter, QColor(0x22, 0x38, 0x4A, 0xC0), art::kOnBar) {
    name = "loupe";
}

// --- PhotoFrame ---------------------------------------------------------------------------------

PhotoFrame::PhotoFrame(PhotoPlace place, bool loadsItself, double bigScale, stage::WebClient& web)
    : place_(place), loadsItself_(loadsItself), bigScale_(bigScale), web_(web) {
    LoadMcX = 0;
    LoadMcY = rowOf(place).loadMcY;
}

PhotoFrame::~PhotoFrame() = default;

const char* PhotoFrame::slotClass() const {
    return loadsItself_ ? rowOf(place_).slotName : nullptr;
}

QRectF PhotoFrame::area() const {
    return QRectF(0, -LoadMcY, kAreaWidth, kAreaHeight);
}

QRectF PhotoFrame::selfBounds() const {
    return area().adjusted(-kBorder, -kBorder, kBorder, kBorder);
}

QRectF PhotoFrame::selfPaintBounds() const {
    return selfBounds().united(selfBounds().translated(kShadowOffset));
}

void PhotoFrame::paintSelf(QPainter& painter) const {
    painter.fillRect(selfBounds().translated(kShadowOffset), kShadow);
    painter.fillRect(selfBounds(), art::kCard);
    painter.fillRect(area(), art::kPage);
    painter.setPen(QPen(art::kHairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selfBounds().adjusted(0.5, 0.5, -0.5, -0.5));
}

void PhotoFrame::setUp() {
    if (loadsItself_) startLoad(PhotoUrl);
}

void PhotoFrame::startLoad(const QString& address) {
    const PlaceRow& row = rowOf(place_);
    loadingMarkObj = std::make_shared<art::LoadingMark>();
    loadingMarkObj->setPos(row.markAt);
    addChild(loadingMarkObj);
    photoLoader = stage::make<stage::ImageLoader>("photoLoader");
    if (row.loaderAtStart) addChild(photoLoader);
    loupe = std::make_shared<zoomIcon>();
    loupe->setPos(row.loupeAt);
    // A frame without an address keeps its mark, as a photo that never comes does.
    if (address.isEmpty()) return;
    arrival_ = photoLoader->completed.connect([this] { doComplete(); });
    // A photo that does not come is an ordinary sight on a card, not worth a line in the trace.
    // Never shown larger than the photo area at the card's big scale.
    photoLoader->load(web_, QUrl(address), stage::LoadTrace::Silent,
                      {.box = QSizeF(kAreaWidth, kAreaHeight) * bigScale_});
}

void PhotoFrame::doComplete() {
    if (loadingMarkObj) removeChild(*loadingMarkObj);
    photoLoader->setPos(-LoadMcX, -LoadMcY);
    photoLoader->setDisplaySize(QSizeF(kAreaWidth, kAreaHeight));
    addChild(photoLoader);
    addChild(loupe);
}

// --- EntryCard ----------------------------------------------------------------------------------

EntryCard::EntryCard(CardKind kind, stage::WebClient& web) : kind_(kind) {
    const CardRow& row = rowOf(kind);
    name = row.name;
    ListBaseMc = stage::make<stage::Clip>("ListBaseMc");
    ListBaseMc->addChild(stage::Shape::rect(QRectF(kPanelLeft, 0, kPanelWidth, row.height), art::kCard,
                                            art::kRadius, QPen(art::kHairline, 1)));
    rule_ = stage::Shape::rect(QRectF(row.ruleFrom, QPointF(kRuleEnd, row.ruleFrom.y() + 1)), art::kHairline);
    ListBaseMc->addChild(rule_);
    ListBaseMc->setMouseChildren(false);
    addChild(ListBaseMc);

    Name = makeField("Name", row.Name, FieldRole::Name, *this);
    Comment = makeField("Comment", row.Comment, FieldRole::Comment, *this);
    Address = makeField("Address", row.Address, FieldRole::Detail, *this);
    TelNumber = makeField("TelNumber", row.TelNumber, FieldRole::Phone, *this);
    Type = makeField("Type", row.Type, FieldRole::Detail, *this);
    capacity1 = makeField("capacity1", row.capacity1, FieldRole::Phone, *this);
    capacity2 = makeField("capacity2", row.capacity2, FieldRole::Phone, *this);
    Price1 = makeField("Price1", row.Price1, FieldRole::Price, *this);
    Price2 = makeField("Price2", row.Price2, FieldRole::Price, *this);

    ShopMarkBtn = makeButton("ShopMarkBtn", row.ShopMarkBtn, icon("place", art::kLantern), *this);
    TellPushBtn = makeButton("TellPushBtn", row.TellPushBtn, icon("call", art::kPlay), *this);
    TweetMarkBtn = makeButton(
        "TweetMarkBtn", row.TweetMarkBtn,
        art::IconBadge::lettered(QStringLiteral("#"), kButtonDiameter, art::kStay, art::kOnBar), *this);
    MailMarkBtn = makeButton("MailMarkBtn", row.MailMarkBtn, icon("mail", art::kLanguageSection), *this);
    WebPushBtn = makeButton("WebPushBtn", row.WebPushBtn, icon("public", art::kEvents), *this);

    // The photos lie above the texts and buttons, so that a large one covers what it overlaps.
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
        auto frame =
            std::make_shared<PhotoFrame>(static_cast<PhotoPlace>(i), !row.loadsOwnPhotos, row.bigScale, web);
        // PhotoLoader and PhotoLoader2 on the two-photo cards, PhotoLoader1 to 3 on the three-photo ones.
        const bool threePhotos = row.frames.size() == 3;
        frame->name = threePhotos ? "PhotoLoader" + std::to_string(i + 1)
                      : i == 0    ? "PhotoLoader"
                                  : "PhotoLoader2";
        frame->setPos(row.frames[i]);
        frame->setScale(kSmallScale);
        addChild(frame);
        photos.push_back(std::move(frame));
    }
    Zooming.assign(photos.size(), false);
}

EntryCard::~EntryCard() = default;

double EntryCard::bigScale() const {
    return rowOf(kind_).bigScale;
}

void EntryCard::setUp() {
    const CardRow& row = rowOf(kind_);
    if (row.loadsOwnPhotos) {
        for (auto* f : {Name.get(), Comment.get(), Address.get(), TelNumber.get(), Type.get(),
                        capacity1.get(), capacity2.get(), Price1.get(), Price2.get()}) {
            if (f) f->setMouseEnabled(false);
        }
    }
    for (std::size_t i = 0; i < photos.size(); ++i) {
        photos[i]->setPos(row.frames[i]);
        photos[i]->setWidth(kFrameWidth);
        photos[i]->setHeight(kFrameHeight);
    }
    placeField(Name.get(), row.Name);
    placeField(Comment.get(), row.Comment);
    if (Name && Comment) {
        // The description gives way to a name on two lines, and takes the room of an address and a phone
        // number left empty, down to the panel's edge.
        const double top =
            std::max(row.Comment->at.y(), Name->y() + Name->textRect().bottom() + kNameToDescription);
        double bottom = row.Comment->at.y() + row.Comment->size.height();
        const auto empty = [](const stage::TextField* f) { return !f || f->text().isEmpty(); };
        if (Address && empty(Address.get()) && empty(TelNumber.get())) {
            bottom = row.height - kDescriptionToPanelEdge;
            rule_->hide();
        }
        Comment->setY(top);
        Comment->setFieldSize(row.Comment->size.width(), bottom - top);
    }
    placeField(Address.get(), row.Address);
    placeField(TelNumber.get(), row.TelNumber);
    placeField(Type.get(), row.Type);
    placeField(capacity1.get(), row.capacity1);
    placeField(capacity2.get(), row.capacity2);
    placeField(Price1.get(), row.Price1);
    placeField(Price2.get(), row.Price2);
    // A button that its filler did not bind would do nothing, so it is not shown.
    for (auto* b :
         {ShopMarkBtn.get(), TellPushBtn.get(), TweetMarkBtn.get(), MailMarkBtn.get(), WebPushBtn.get()}) {
        if (b && !b->pressed.hasHandlers() && !b->clicked.hasHandlers() && !b->released.hasHandlers())
            b->hide();
    }
    if (row.loadsOwnPhotos) {
        photos[0]->startLoad(PhotoUrl);
        photos[1]->startLoad(PhotoUrl2);
    }
    Fr = 1;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        photoPresses_ += photos[i]->pressed.connect(
            [this, k = static_cast<int>(i) + 1](stage::PointerEvent&) { doZoomUp(k); });
    }
}

void EntryCard::doZoomUp(int k) {
    const auto index = static_cast<std::size_t>(k - 1);
    PhotoFrame& frame = *photos.at(index);
    const CardRow& row = rowOf(kind_);
    if (row.raisesPressedPhoto) addChild(photos[index]);
    if (Zooming[index]) {
        tweenBtoS(frame, k);
        return;
    }
    tweenStoB(frame, k);
    if (!row.oneLargeAtATime) return;
    // The first other photo that is large shrinks, looked at in the order of the column.
    for (std::size_t other = 0; other < photos.size(); ++other) {
        if (other == index || !Zooming[other]) continue;
        tweenBtoS(*photos[other], static_cast<int>(other) + 1);
        break;
    }
}

void EntryCard::tweenStoB(PhotoFrame& frame, int k) {
    Zooming[static_cast<std::size_t>(k - 1)] = true;
    zoom(frame, kSmallScale, bigScale(), false);
}

void EntryCard::tweenBtoS(PhotoFrame& frame, int k) {
    Zooming[static_cast<std::size_t>(k - 1)] = false;
    zoom(frame, bigScale(), kSmallScale, true);
}

void EntryCard::zoom(PhotoFrame& frame, double from, double to, bool loupeAtEnd) {
    // A press during a zoom starts the opposite one from its own start value; the earlier one ends unheard.
    for (auto& t : frame.tweens_) {
        if (t) t->stop();
    }
    frame.tweenEnd_.disconnect();
    frame.setScaleX(from);
    frame.setScaleY(from);
    auto self = frame.shared_from_this();
    auto& s = *stage();
    frame.tweens_[0] = s.tween(self, stage::prop::scaleX(), from, to, Fr, stage::Ease::StrongOut);
    frame.tweens_[1] = s.tween(self, stage::prop::scaleY(), from, to, Fr, stage::Ease::StrongOut);
    frame.tweenEnd_ = frame.tweens_[0]->finished.connect([&frame, loupeAtEnd] {
        if (frame.loupe) frame.loupe->setVisible(loupeAtEnd);
    });
}

}  // namespace guide
