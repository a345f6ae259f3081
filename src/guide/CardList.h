#pragma once
// What the hub's list builders need of a list page: its entry cards and map markers by entry number,
// and its header. The list pages derive from it; the builders hold a page weakly, so a card's button
// pressed after its page has gone does nothing.

#include <memory>

#include "stage/Clip.h"

namespace map {
class MapMarker;
}

namespace guide {

class EntryCard;
class listHeader;

class CardList : public stage::Clip {
public:
    // Card n (from 1), which the builders fill: list1, list2, ...
    virtual EntryCard& list(int n) = 0;
    // Marker n (from 1), looked up when a card's map button is pressed: Point1, Point2, ...; null in a list
    // without markers.
    virtual std::shared_ptr<map::MapMarker> Point(int n) = 0;
    // The header whose text shows the all-shown message; null in a list without one.
    virtual listHeader* listTop() = 0;
};

}  // namespace guide
