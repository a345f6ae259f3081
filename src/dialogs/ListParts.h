#pragma once
// The drawn pieces of a list screen beside its cards: the opaque backdrop, the end mark below the last
// card, and the scrollbar's thumb and track.

#include <memory>

#include "stage/Clip.h"

namespace stage {
class Shape;
}

namespace dialogs {

// The backdrop, 580 x 950 about its centre: it takes the touches that miss the cards, and its extent
// is the area of the lists' culling and its height a term of their limits. It draws nothing, so a page
// lays a page ground beneath it.
std::shared_ptr<stage::Clip> makeBackdrop();
// The page's ground beneath the backdrop, over the whole screen and the drawable band on either side:
// it hides the hub.
std::shared_ptr<stage::Shape> makePageGround();

// An opaque ground in the page's colour under a scrolled column, laid once every row and the end mark
// are in: it spans the column from its origin to their foot and the stage's whole width, moves with
// them, takes the presses between them (a press there starts a drag as a press on a row does) and hides
// what the column passes over, the title bar of a list among it. It reaches `above` further up, over a
// band between the column's origin and the title bar. Above that it reaches `clearAbove` further, clear:
// it draws nothing and takes the presses over a band that a column resting lower than it opened leaves
// under its title bar. A column whose rows start below its origin, or that reaches above it, measures
// taller with it.
void groundColumn(stage::Clip& column, double above = 0, double clearAbove = 0);

// The end mark below the last card: a quiet ornament, tall enough that the last card can be read whole
// when the list rests at its bottom.
class GoTo : public stage::Clip {
public:
    static constexpr double kHeight = 100;
    // A page whose bottom rest lies further down draws a taller mark.
    explicit GoTo(double height = kHeight);
};

// The scrollbar's track (a hairline frame, drawn above the thumb) and its thumb, drawn 23 units below
// its origin so that the thumb's travel from -245 to the track's height minus its own - 245 spans the
// track whose top stands at -222.
class scroll_base_mc : public stage::Clip {
public:
    static constexpr double kHeight = 600;
    scroll_base_mc();
};

class ListScroll_mc : public stage::Clip {
public:
    static constexpr double kHeight = 80;
    ListScroll_mc();
};

}  // namespace dialogs
