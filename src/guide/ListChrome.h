#pragma once
// The chrome that the list screens share: the header strip at the top of a category list, which offers
// to put every entry on the map, and the title bars across the top of a list or page. Neither does more
// than its set-up; the screens bind and write them.

#include <memory>

#include "app/Language.h"
#include "stage/Clip.h"

namespace stage {
class Shape;
class TextField;
}  // namespace stage
namespace art {
class IconBadge;
}

namespace guide {

class listHeader : public stage::Clip {
public:
    static constexpr double kHeight = 90;

    explicit listHeader(std::function<app::Lang()> language);
    std::shared_ptr<stage::Shape> listHeaderBase;
    std::shared_ptr<stage::TextField> listTopTB;
    std::shared_ptr<art::IconBadge> ShopMarkBtn;  // a map-pin sign; a press on it is a press on the header

    // The show-all prompt of a language.
    static QString prompt(app::Lang lang);

protected:
    void setUp() override;

private:
    std::function<app::Lang()> language_;
};

// The title bars: one form, with art that differs by the section of the screen that carries it.
enum class TitleBarKind { closeBtn1, closeBtn2, closeBtn3, closeBtn4, closeBtn6, closeBtn7, CloseMc };

class TitleBar : public stage::Clip {
public:
    explicit TitleBar(TitleBarKind kind);
    TitleBarKind kind() const { return kind_; }
    std::shared_ptr<stage::TextField> GuideTameTb;
    // A title field of the bar's look for a page that keeps its title beside the bar rather than in it,
    // placed where the bar's own title stands when the bar is at `barAt`.
    static std::shared_ptr<stage::TextField> titleBeside(QPointF barAt);

protected:
    void setUp() override;

private:
    static std::shared_ptr<stage::TextField> makeTitle();
    TitleBarKind kind_;
};

}  // namespace guide
