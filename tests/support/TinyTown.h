/*
 * Holds a small map as JSON text and turns it into town data through map::parseTown, so the
 * fixture takes the parser's path rather than being filled in field by field. The text and the
 * parsing are separate functions, so a test can also take the raw bytes. App::start falls back on
 * the parsed town when a test has set none, so a change to the numbers here reaches those tests
 * too.
 */
#pragma once
// A town of two districts, for tests that need a map but not the whole of Hiyahara. District "Kawa" is
// numbered, with blocks 1 (x 0..100) and 2 (x 100..200) inside an outline that reaches x 250; district
// "Oka" has no block numbers and one inner area. Two landmark sensors overlap at (50, 50); the table
// lists the large one first.

#include <QByteArray>
#include <memory>

#include "map/TownData.h"

namespace fakes {

// Positions tell the cases apart. In Kawa, (150, 50) lies in block 2, while (225, 50) is inside
// the district's outline but in neither block. In Oka, (-100, 50) is in the inner area and (-175,
// 50) only in the district.
inline QByteArray tinyTownJson() {
    // The sensor list puts lmn_small first and the table puts lmn_big first, so a lookup that
    // follows the wrong order shows up at (50, 50). Table rows refer to sensors by key, so rename
    // both together.
    return R"json({
  "version": 1,
  "extent": [-500, -500, 1000, 1000],
  "frame": [-500, -500, 1000, 1000],
  "picture": [
    {"kind": "ground", "rect": [-500, -500, 1000, 1000]},
    {"kind": "block", "polygons": [[0, 0, 100, 0, 100, 100, 0, 100]]},
    {"kind": "street", "width": 10, "lines": [[-500, 110, 500, 110]]},
    {"kind": "trees", "points": [300, 300, 320, 310], "radius": 9}
  ],
  "legend": {"x": -450, "y": -450},
  "northDegrees": 57,
  "districtLabels": [{"id": "A1", "x": 50, "y": 20, "ja": "川町", "en": "Kawa-machi", "zhHant": "川町", "zhHans": "川町"}],
  "riverLabels": [{"id": "A", "x": -300, "y": 0, "ja": "灯川", "en": "Akari River", "zhHant": "灯川", "zhHans": "灯川"}],
  "placeLabels": [
    {"id": "B1", "x": 150, "y": 60, "ja": "郵便局", "en": "Post Office", "zhHant": "郵局", "zhHans": "邮局"},
    {"id": "B2", "x": -100, "y": 60, "ja": "丘の<br>公園", "en": "Hill<br>Park", "zhHant": "山丘<br>公園", "zhHans": "山丘<br>公园"}
  ],
  "landmarkClips": [{"name": "LandStationMc", "x": 0, "y": -100, "ja": "灯谷原駅", "en": "Hiyahara Station", "zhHant": "灯谷原車站", "zhHans": "灯谷原车站"}],
  "streetClips": [{"name": "HonSt", "x": 0, "y": 120, "ja": "本通り", "en": "Hon St", "zhHant": "本街", "zhHans": "本街"}],
  "signClips": [{"name": "SignToNorth1", "x": -400, "y": 300, "rotation": 0, "ja": "至　北岡", "en": "To Kitaoka", "zhHant": "至　北岡", "zhHans": "至　北冈"}],
  "logoMarks": [{"name": "MarkPost01", "pair": "Po01", "moved": true, "kind": "post", "x": 160, "y": 40}],
  "wifi": [{"x": 10, "y": 10}],
  "landmarkSensors": [
    {"key": "lmn_small", "size": "small", "x": 50, "y": 50},
    {"key": "lmn_big", "size": "large", "x": 50, "y": 50}
  ],
  "landmarkTable": [
    {"sensor": "lmn_big", "ja": "<br>大きい館 ", "en": "<br>Big Hall ", "zhHant": "<br>大館 ", "zhHans": "<br>大馆 "},
    {"sensor": "lmn_small", "ja": "<br>小さい店 ", "en": "<br>Small Shop ", "zhHant": "<br>小店 ", "zhHans": "<br>小店 "}
  ],
  "sensorShapes": {"small": [-10, -10, 10, -10, 10, 10, -10, 10], "large": [-30, -30, 30, -30, 30, 30, -30, 30]},
  "districts": [
    {"sensor": "Sencer_Kawa_Mc", "ja": "川町 ", "en": "Kawa-machi ", "zh": "川町", "zhHans": "川町", "kind": "numbered",
     "outline": [0, 0, 250, 0, 250, 100, 0, 100],
     "blocks": [{"sensor": "Kawa1", "n": 1, "reports": 1, "outline": [0, 0, 100, 0, 100, 100, 0, 100]},
                {"sensor": "Kawa2", "n": 2, "reports": 2, "outline": [100, 0, 200, 0, 200, 100, 100, 100]}]},
    {"sensor": "Sencer_Oka_Mc", "ja": "丘　町　", "en": "Oka-chou ", "zh": "丘町　", "zhHans": "丘町　", "kind": "unnumbered",
     "outline": [-200, 0, 0, 0, 0, 100, -200, 100],
     "inner": {"sensor": "Oka1", "outline": [-150, 0, -50, 0, -50, 100, -150, 100]}}
  ],
  "lots": []
})json";
}

// Parses afresh on each call, unlike builtInTown, so two calls give equal towns at different
// addresses; keep the pointer where identity matters.
inline std::shared_ptr<const map::TownData> tinyTown() {
    auto load = map::parseTown(tinyTownJson());
    return std::make_shared<const map::TownData>(std::move(*load.town));
}

}  // namespace fakes
