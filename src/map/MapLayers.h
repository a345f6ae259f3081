#pragma once
// The three layers of the town map: the container at the stage centre (MainContMc), the zoom layer
// inside it whose scale is the zoom (MainMc), and the map clip whose x and y are the pan position
// (map_box). Map point P shows at stage point (240 + z (X + P.x), 400 + z (Y + P.y)) for pan (X, Y)
// and zoom z.

#include <QString>
#include <map>
#include <memory>

#include "stage/Clip.h"

namespace stage {
class TextField;
}

namespace map {

// The default view: map point (1415, 477), near the station, at the screen centre.
constexpr double kDefaultPanX = -1415;
constexpr double kDefaultPanY = -477;
// Where the current-position marker waits until positioning places it.
constexpr double kParkedMarkerX = -2432;
constexpr double kParkedMarkerY = -1530;

// The current-position marker: a drawn symbol without behaviour of its own.
class NowPointMc : public stage::Clip {
public:
    NowPointMc();
};

class map_box : public stage::Clip {
public:
    map_box();
    ~map_box() override;

    // The label lists that the language packs rewrite, by key.
    std::map<QString, std::shared_ptr<stage::TextField>> txtFldList;   // river labels, "RName" + id
    std::map<QString, std::shared_ptr<stage::TextField>> townFldList;  // district labels, "TName" + id
    std::map<QString, std::shared_ptr<stage::TextField>> NameList;     // place labels, "PName" + id
    std::shared_ptr<NowPointMc> nowPoint;

protected:
    void setUp() override;
};

class MainMc : public stage::Clip {
public:
    MainMc();
    ~MainMc() override;
    std::shared_ptr<map::map_box> map_box;
    std::shared_ptr<stage::Clip> base_Mc;

protected:
    void setUp() override;
};

class MainContMc : public stage::Clip {
public:
    MainContMc();
    ~MainContMc() override;
    std::shared_ptr<map::MainMc> MainMc;
    map_box* Path7 = nullptr;  // the map clip whose sensors the address read-out tests

protected:
    void setUp() override;
};

}  // namespace map
