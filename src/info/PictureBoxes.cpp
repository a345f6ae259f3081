/*
 * Builds picture clips from two tables, one for loaders and one for the boxes around them. A box's
 * constructor makes its loader and works out the largest scale it will be shown at; the loader's
 * set-up then starts the fetch, and the result comes back through doComplete or onIOerror. ImgUrl
 * must be filled in after construction and before set-up, because the address is read there and
 * not again.
 */
#include "info/PictureBoxes.h"

#include <cmath>

#include "art/LoadingMark.h"
#include "art/Palette.h"
#include "stage/ImageLoader.h"
#include "stage/Shape.h"
#include "stage/services/Trace.h"

namespace info {

namespace {

struct LoaderRow {
    LoaderKind kind;
    const char* className;
    const char* backdropName;
    double markScale;
    // Multiplied by the picture's pixel size to give the backdrop's: a picture 200 wide with a
    // factor of 1.1 gets a sheet 220 wide, about 10 showing on either side.
    double widthFactor, heightFactor;
    QSizeF drawn;  // the backdrop's size before a picture arrives
};

// rowOf uses the enum value as the index and does not compare the kind column, so rows must stay
// in the order of LoaderKind. The same holds for kBoxes and BoxKind.
const LoaderRow kLoaders[] = {
    {LoaderKind::kouhouLoaderMc_575, "kouhouLoaderMc_575", "kouhouLoadingBw", 1, 1.003, 1.001, {770, 847}},
    {LoaderKind::kouhouSumLoaderMc_589, "kouhouSumLoaderMc_589", "LoadingBw", 0.8, 1.1, 1.08, {220, 242}},
};

struct BoxRow {
    BoxKind kind;
    const char* className;
    const char* childName;
    LoaderKind loader;
    double scale;
    double largestAbove;  // the largest scale the box is shown at: its view's top zoom, or a thumbnail's
};

const BoxRow kBoxes[] = {
    {BoxKind::kouhouBox_574, "kouhouBox_574", "FlyerLoader", LoaderKind::kouhouLoaderMc_575, 0.4,
     kPictureZoomTop},
    {BoxKind::kouhouImgBox_578, "kouhouImgBox_578", "kouhouLoader", LoaderKind::kouhouLoaderMc_575, 0.62,
     kPictureZoomTop},
    {BoxKind::kouhouSumBox_588, "kouhouSumBox_588", "kouhouLoader", LoaderKind::kouhouSumLoaderMc_589, 1,
     0.4},
};

const LoaderRow& rowOf(LoaderKind k) {
    return kLoaders[static_cast<int>(k)];
}
const BoxRow& rowOf(BoxKind k) {
    return kBoxes[static_cast<int>(k)];
}

}  // namespace

// The web client is kept by reference and first used in setUp, so it has to live at least until
// then.
PictureLoader::PictureLoader(LoaderKind kind, stage::WebClient& web) : kind_(kind), web_(web) {
    const LoaderRow& row = rowOf(kind);
    name = row.className;
    // A paper-white sheet centred on the origin: the picture's frame once it has come.
    const QSizeF s = row.drawn;
    backdrop = stage::Shape::rect(QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()), art::kCard,
                                  0, QPen(art::kHairline, 2));
    backdrop->name = row.backdropName;
    addChild(backdrop);
}

PictureLoader::~PictureLoader() = default;

void PictureLoader::setUp() {
    const LoaderRow& row = rowOf(kind_);
    loadingMark = std::make_shared<art::LoadingMark>();
    loadingMark->setPos(0, 0);
    loadingMark->setScale(row.markScale);
    addChild(loadingMark);
    loader = std::make_shared<stage::ImageLoader>();
    loader->name = "loader";
    // Both handlers are connected before the load starts, so a result reported during that call is
    // not lost.
    connections_ += loader->completed.connect([this] { doComplete(); });
    connections_ += loader->failed.connect([this] { onIOerror(); });
    loader->setPos(0, 0);
    addChild(loader);
    loader->load(web_, QUrl(ImgUrl), stage::LoadTrace::Traced, {.box = {}, .scale = largestScale});
}

void PictureLoader::doComplete() {
    if (loadingMark) loadingMark->removeFromParent();
    loadingMark.reset();
    W = loader->pixelSize().width();
    H = loader->pixelSize().height();
    // The half is cut to a whole number to keep the picture on whole units: a width of 575 gives
    // 287, so it spans -287 to 288.
    halfW = static_cast<int>(W / 2);
    halfH = static_cast<int>(H / 2);
    // The shift is taken from the loader's current position, which setUp put at 0, 0; a second run
    // would move the picture again.
    loader->setPos(loader->x() - halfW, loader->y() - halfH);
    const LoaderRow& row = rowOf(kind_);
    backdrop->setWidth(W * row.widthFactor);
    backdrop->setHeight(H * row.heightFactor);
}

void PictureLoader::onIOerror() {
    qCDebug(stage::trace) << name.c_str() << "could not load" << ImgUrl;
}

PictureBox::PictureBox(BoxKind kind, stage::WebClient& web) : kind_(kind) {
    const BoxRow& row = rowOf(kind);
    name = row.className;
    child = std::make_shared<PictureLoader>(row.loader, web);
    // The two scales multiply because the loader sits inside the box: kouhouBox_574 gives 0.4 *
    // 2.2 = 0.88. It is set before the child's set-up reads it.
    child->largestScale = row.scale * row.largestAbove;
    child->name = row.childName;
    addChild(child);
}

void PictureBox::setUp() {
    // The fixed scale goes on the child, which leaves the box's own scale free for zooming.
    child->setScale(rowOf(kind_).scale);
}

void zoomInGuardedSteps(stage::Clip& box, double f, double top) {
    // Both axes are set from scaleX, so each later test sees what the step before it wrote. From 1
    // with f 1.05 and top 2.2 all four steps multiply: 1.05, 1.1025, about 1.158, about 1.216.
    auto times = [&](double k) { box.setScale(box.scaleX() * k); };
    if (box.scaleX() < top)
        times(f);
    else
        box.setScale(top);
    if (box.scaleY() < top)
        times(f);
    else
        box.setScale(top);
    if (box.scaleX() > 1)
        times(f);
    else if (box.scaleX() < 1)
        box.setScale(1);
    if (box.scaleY() >= 1)
        times(f);
    else
        box.setScale(1);
}

}  // namespace info
