#include "app/zelkLogoMc.h"

#include "stage/SvgPicture.h"

namespace app {

namespace {
// Where the set-up puts each part, each at scale 1.
constexpr QPointF kZImg(88, 0);
constexpr QPointF kGuideMapWord(-62, -48);
constexpr QPointF kZelkWord(-64, 46);
constexpr QPointF kTitleWord(0, -4);

std::shared_ptr<stage::SvgPicture> part(const char* file, const char* partName, QPointF at) {
    auto p =
        std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/logo/%1.svg").arg(QLatin1String(file)));
    p->name = partName;
    p->setPos(at);
    return p;
}

void place(stage::Clip& c, QPointF at) {
    c.setScale(1);
    c.setPos(at);
}
}  // namespace

zelkLogoMc::zelkLogoMc() {
    name = "zelkLogo";
    // The drawn logo already stands composed, so that its size can be read before the set-up.
    Z_img = part("z_img", "Z_img", kZImg);
    Guide_Map_word = part("guide_map_word", "Guide_Map_word", kGuideMapWord);
    Zelk_word = part("zelk_word", "Zelk_word", kZelkWord);
    Title_word = part("title_word", "Title_word", kTitleWord);
    addChild(Z_img);
    addChild(Guide_Map_word);
    addChild(Zelk_word);
    addChild(Title_word);
}

zelkLogoMc::~zelkLogoMc() = default;

void zelkLogoMc::setUp() {
    place(*Z_img, kZImg);
    place(*Guide_Map_word, kGuideMapWord);
    place(*Zelk_word, kZelkWord);
    place(*Title_word, kTitleWord);
}

}  // namespace app
