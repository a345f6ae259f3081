#pragma once
// A bare list page for the builders and cards: N cards of one kind in a column, and a marker per entry.

#include <memory>
#include <vector>

#include "guide/CardList.h"
#include "guide/EntryCard.h"
#include "guide/ListChrome.h"
#include "map/MapMarker.h"

namespace fakes {

template <class Card>
class TestList : public guide::CardList {
public:
    TestList(stage::WebClient& web, int count, bool withHeader = true) {
        for (int i = 0; i < count; ++i) {
            cards.push_back(std::make_shared<Card>(web));
            markers.push_back(std::make_shared<map::Pointing>());
        }
        if (withHeader) header = std::make_shared<guide::listHeader>([] { return app::Lang::None; });
    }
    guide::EntryCard& list(int n) override { return *cards.at(static_cast<std::size_t>(n - 1)); }
    std::shared_ptr<map::MapMarker> Point(int n) override {
        return markers.at(static_cast<std::size_t>(n - 1));
    }
    guide::listHeader* listTop() override { return header.get(); }
    Card& card(int n) { return *cards.at(static_cast<std::size_t>(n - 1)); }

    // Adds the cards one below the other, as a list does once it has filled them.
    void addCards() {
        double y = 0;
        for (auto& c : cards) {
            c->setPos(0, y);
            y += c->height() + 20;
            addChild(c);
        }
    }

    std::vector<std::shared_ptr<Card>> cards;
    std::vector<std::shared_ptr<map::MapMarker>> markers;
    std::shared_ptr<guide::listHeader> header;
};

}  // namespace fakes
