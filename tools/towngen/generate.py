#!/usr/bin/env python3
"""Generates data/town/town.json, the one description of Hiyahara's map, from the layout and the tables.

    python3 tools/towngen/generate.py [--out PATH]

The same inputs always give the same file: every random choice comes from seeded generators and every
collection is walked in a fixed order.
"""

import argparse
import json
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tool folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import country  # noqa: E402
import districts  # noqa: E402
import geom  # noqa: E402
import labels  # noqa: E402
import landuse  # noqa: E402
import layout  # noqa: E402
import network  # noqa: E402
import picture  # noqa: E402
import sites  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLES = os.path.join(HERE, "tables")
SEED = 1917  # the year the lantern festival took its present form


def load(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return json.load(f)


def build():
    table = load("districts.json")["districts"]
    net = network.build_network()
    D = districts.build_districts(net, table)
    pic = picture.Picture()
    for k, w in layout.WIDTH.items():
        pic.width[k] = w
    pic.width["vinerows"] = 2
    for kind, w, lines in net.drawn_lines():
        if kind in ("river", "rail"):
            continue
        pic.lines[kind].extend(lines)
    landuse.keep_clear(rail_corridor(net.rail))
    rng = random.Random(SEED)
    placed = sites.place_sites(load("places.json"), D, net, pic, rng)
    land = country.Country(net, pic, random.Random(SEED + 4))
    picture.rural(pic, net, D, random.Random(SEED + 1), land)
    picture.river_features(pic, net)
    picture.rail_features(pic, net)
    build_blocks(pic, D, placed, random.Random(SEED + 3))
    labelled = labels.make_labels(load, D, net, placed, pic)
    # The ways on into the country are drawn once the labels have kept to the map.
    land.draw(pic)
    x0, y0, x1, y1 = country.extent_rect()
    f0, g0, f1, g1 = country.frame_rect()
    town = {
        "version": 1,
        "extent": [x0, y0, x1 - x0, y1 - y0],
        "frame": [f0, g0, f1 - f0, g1 - g0],
        "picture": pic.to_json(),
        "legend": {"x": -2432, "y": -1530},
        "northDegrees": 57,
    }
    town.update(labelled)
    town["sensorShapes"] = {"small": geom.flat(geom.rounded_square(36, 8), 2),
                            "large": geom.flat(geom.rounded_square(90, 16), 2)}
    town["districts"] = sensors_json(D)
    town["lots"] = placed.lots_json()
    # Keys in the order of the description's schema.
    order = ["version", "extent", "frame", "picture", "legend", "northDegrees", "districtLabels", "riverLabels",
             "placeLabels", "landmarkClips", "streetClips", "signClips", "logoMarks", "wifi", "landmarkSensors",
             "landmarkTable", "sensorShapes", "districts", "lots"]
    return {k: town[k] for k in order}


# Which generated buildings become lots for the directory: every n-th building of a block, and its kind.
LOT_EVERY = {"core": 3, "town": 6, "suburb": 30, "village": 12, "works": 4}
LOT_EVERY_SPA = 3  # the hot-spring village: inns and baths for the directory


def rail_corridor(rail):
    """The strip the tracks need, wider where the station's loop and platforms lie beside them."""
    out = []
    s0 = picture.station_s(rail)
    pts = geom.resample(rail, 20)
    s = 0.0
    for a, b in zip(pts, pts[1:]):
        L = geom.dist(a, b)
        mid = geom.lerp(a, b, 0.5)
        t = geom.norm(geom.sub(b, a))
        near = abs(s + L / 2 - s0) < 250
        # Off-centre towards the south-east side, where the loop and the island platform lie.
        c = geom.add(mid, geom.mul(geom.perp(t), -12 if near else 0))
        out.append(geom.rect(c, t, L + 2, 84 if near else 40))
        s += L
    return out


def build_blocks(pic, D, placed, rng):
    """Buildings in every built-up block that no site has taken whole; some of them become lots."""
    for did in sorted(D):
        d = D[did]
        style = layout.BUILT.get(did, "suburb")
        for b in d["blocks"]:
            use = placed.block_use.get(id(b))
            if use in ("park", "school", "shrine", "temple", "sports"):
                continue
            fps = placed.footprints.get(id(b), [])
            if style == "rural":
                for kind, r in landuse.fill_block(b.poly, "village", rng, [("x", q) for q in fps]):
                    if rng.random() < 0.3:
                        pic.polys["house"].append(r)
                continue
            pic.polys["block"].append(b.poly)
            work = [("x", q) for q in fps]
            built = landuse.fill_block(b.poly, style, rng, work)
            for kind, r in built:
                pic.polys[kind].append(r)
            every = LOT_EVERY_SPA if did == "Yunosawa" else LOT_EVERY[style]
            for k, (kind, r) in enumerate(built):
                c = geom.centroid(r)
                if k % every != every // 2 or not (-2458 <= c[0] <= 2468 and -1617 <= c[1] <= 1630):
                    continue
                if did == "Yunosawa":
                    lk = ("hotel", "bath", "bath", "shop")[(k // every) % 4]
                elif style in ("core", "town"):
                    lk = ("shop", "shop", "office", "shop", "clinic", "shop")[(k // every) % 6]
                elif style == "works":
                    lk = "office"
                else:
                    lk = "house" if kind == "house" else "shop"
                placed.extra_lots.append((c, lk, did, b if b.n else None))


def sensors_json(D):
    out = []
    for did, d in sorted(D.items(), key=lambda kv: kv[1]["row"]["row"]):
        row = d["row"]
        item = {"sensor": "Sencer_%s_Mc" % did, "ja": row["ja"], "en": row["en"], "zh": row["zh"],
                "zhHans": row["zhHans"],
                "kind": "numbered" if row["blocks"] else "unnumbered",
                "outline": [geom.flat(r) for r in d["outline"]]}
        if row["blocks"]:
            blocks = []
            for b in d["blocks"]:
                reports = b.n
                blocks.append({"sensor": "%s%d" % (did, b.n), "n": b.n, "reports": reports,
                               "outline": geom.flat(geom.inset(b.poly, 1.5))})
            item["blocks"] = blocks
        else:
            rings = d["outline"]
            item["inner"] = {"sensor": "%s1" % did,
                             "outline": [geom.flat(geom.inset(r, 1.5)) for r in rings] if len(rings) > 1
                             else geom.flat(geom.inset(rings[0], 1.5))}
        out.append(item)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "town", "town.json"))
    a = ap.parse_args()
    town = build()
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    with open(a.out, "w", encoding="utf-8") as f:
        json.dump(town, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
    print("wrote %s" % a.out)


if __name__ == "__main__":
    main()
