#!/usr/bin/env python3
"""Checks data/town/town.json: counts, keys, ids, orders, ranges and text forms, and that the address
read-out can name every block and every landmark row, that no two labels overprint at zoom 1 in any
language, and that the trial-living houses stand on dry land in a residential block.

    python3 tools/towngen/check.py [--town PATH] [--fresh]

--fresh also builds the town again in memory and requires the file to be exactly what the generator
writes now (which also shows that it is deterministic). Exits 1 and lists every fault found.
"""

import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tool folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import geom  # noqa: E402

faults = []


def fault(msg):
    faults.append(msg)


def need(cond, msg):
    if not cond:
        fault(msg)
    return cond


def ring(a):
    return [(a[i], a[i + 1]) for i in range(0, len(a) - 1, 2)]


def whole(v):
    return isinstance(v, int) or (isinstance(v, float) and v.is_integer())


def decimals(v):
    s = repr(float(v))
    return 0 if s.endswith(".0") else len(s.split(".")[1])


LANGS = ("ja", "en", "zhHant", "zhHans")
WIDE = lambda c: ord(c) >= 0x2E80 or 0xFF01 <= ord(c) <= 0xFF60  # noqa: E731


def shown(text):
    return text.replace("<br>", "")


def lines(text):
    return text.split("<br>")


def only_br(text):
    return "<" not in text.replace("<br>", "") and ">" not in text.replace("<br>", "")


# ---------------------------------------------------------------- structure and counts

def check_structure(t):
    keys = ["version", "extent", "frame", "picture", "legend", "northDegrees", "districtLabels", "riverLabels", "placeLabels",
            "landmarkClips", "streetClips", "signClips", "logoMarks", "wifi", "landmarkSensors", "landmarkTable",
            "sensorShapes", "districts", "lots"]
    need(list(t.keys()) == keys, "top-level keys are %s" % list(t.keys()))
    need(t["version"] == 1, "version is not 1")
    x, y, w, h = t["frame"]
    need(x <= -2468 and y <= -1627 and x + w >= 2478 and y + h >= 1640, "frame does not cover the content area")
    ex, ey, ew, eh = t["extent"]
    need(ex + ew / 2 == 0 and ey + eh / 2 == 0, "the picture's extent is not centred on the origin")
    need(ex < x and ey < y and ex + ew > x + w and ey + eh > y + h, "the picture does not run on past the frame")
    need(t["legend"] == {"x": -2432, "y": -1530}, "legend is not at the parked marker")
    need(t["northDegrees"] == 57, "north is not 57 degrees")
    order = ["ground", "field", "vineyard", "wood", "park", "schoolground", "block", "water", "sand", "river", "rail",
             "platform", "footpath", "lane", "street", "mainroad", "bridge", "building", "house", "landmarkbuilding",
             "vinerows", "trees"]
    kinds = [l["kind"] for l in t["picture"]]
    need(kinds and kinds[0] == "ground" and "rect" in t["picture"][0], "the picture does not start with the ground")
    need(len(set(kinds)) == len(kinds), "a picture kind appears twice")
    need([k for k in order if k in kinds] == kinds, "picture kinds out of order: %s" % kinds)
    for k in ("field", "vineyard", "wood", "park", "schoolground", "block", "water", "river", "rail", "platform",
              "street", "mainroad", "bridge", "building", "house", "landmarkbuilding", "trees"):
        need(k in kinds, "the picture has no %s" % k)
    for l in t["picture"]:
        if "polygons" in l:
            for p in l["polygons"]:
                need(len(p) >= 6 and len(p) % 2 == 0, "%s polygon is not a ring of x, y pairs" % l["kind"])
        if "lines" in l:
            if l["kind"] != "rail":
                need(l.get("width", 0) > 0, "%s has no width" % l["kind"])
            for p in l["lines"]:
                need(len(p) >= 4 and len(p) % 2 == 0, "%s line is not a list of x, y pairs" % l["kind"])
        if l["kind"] == "trees":
            need(len(l["points"]) % 2 == 0 and l["radius"] > 0, "trees are not points with a radius")
    river = [l for l in t["picture"] if l["kind"] == "river"][0]
    need(river["width"] == 60, "the river is not 60 wide")


def check_in_area(name, x, y):
    need(-2468 <= x <= 2478 and -1627 <= y <= 1640, "%s at (%s, %s) lies outside the map area" % (name, x, y))


def check_labels(t):
    # District labels.
    dl = t["districtLabels"]
    ids = ["A%d" % k for k in range(1, 72, 2)]
    ids.insert(ids.index("A61") + 1, "A62")
    need([l["id"] for l in dl] == ids, "district label ids are not A1, A3, ..., A61, A62, A63, ..., A71")
    spaced = 0
    for l in dl:
        need(whole(l["x"]) and whole(l["y"]) and -1982 <= l["x"] <= 2478 and -1444 <= l["y"] <= 1604,
             "district label %s anchor out of range" % l["id"])
        for g in LANGS:
            need("<br>" not in l[g] and only_br(l[g]), "district label %s %s is not one line" % (l["id"], g))
        for g in ("ja", "zhHant", "zhHans"):
            need(3 <= len(l[g]) <= 5, "district label %s %s is not 3 to 5 characters" % (l["id"], g))
        need(9 <= len(l["en"]) <= 18 and "\u3000" not in l["en"] and " " not in l["en"],
             "district label %s English is not 9 to 18 letters joined by hyphens" % l["id"])
        if "\u3000" in l["ja"]:
            spaced += 1
            need(len(l["ja"]) == 3 and l["ja"][1] == "\u3000", "district label %s spaces wrongly" % l["id"])
            for g in ("zhHant", "zhHans"):
                need(len(l[g]) == 3 and l[g][1] == "\u3000", "district label %s %s lost the space" % (l["id"], g))
    need(spaced == 8, "%d district labels hold an ideographic space, not 8" % spaced)
    a61 = [l for l in dl if l["id"] == "A61"][0]
    a62 = [l for l in dl if l["id"] == "A62"][0]
    need(all(a61[g] == a62[g] for g in LANGS), "A61 and A62 do not name one district")
    need(len({l["ja"] for l in dl}) == 36, "district labels do not name 36 districts")
    # River labels.
    rl = t["riverLabels"]
    need([l["id"] for l in rl] == list("ABCDE"), "river label ids are not A to E")
    for g in LANGS:
        need(len({l[g] for l in rl}) == 1, "river labels do not all name the one river in %s" % g)
    for l in rl:
        need(whole(l["x"]) and whole(l["y"]) and -55 <= l["x"] <= 1182 and -1323 <= l["y"] <= 1640,
             "river label %s anchor out of range" % l["id"])
    need(len(rl[0]["ja"]) == 3 and rl[0]["ja"] == rl[0]["zhHant"] == rl[0]["zhHans"], "river name form")
    need(len(rl[0]["en"]) == 13 and rl[0]["en"].endswith(" River"), "English river name is not 13 letters + River")
    # Place labels.
    pl = t["placeLabels"]
    ids = ["B%d" % k for k in range(1, 182) if k not in (3, 69)]
    need([l["id"] for l in pl] == ids, "place label ids are not B1 to B181 without B3 and B69")
    for l in pl:
        need(-2468 <= l["x"] <= 2458 and -1627 <= l["y"] <= 1599, "place label %s anchor out of range" % l["id"])
        need(decimals(l["x"]) <= 2 and decimals(l["y"]) <= 2, "place label %s has more than two decimals" % l["id"])
        for g in LANGS:
            need(only_br(l[g]), "place label %s %s holds a tag other than <br>" % (l["id"], g))
        for g in ("ja", "zhHant", "zhHans"):
            ls = lines(l[g])
            need(1 <= len(ls) <= 3 and all(1 <= len(x) <= 13 for x in ls) and len(shown(l[g])) <= 30,
                 "place label %s %s breaks the line limits" % (l["id"], g))
        ls = lines(l["en"])
        need(len(ls) <= 3 and all(len(x) <= 24 for x in ls) and len(shown(l["en"])) <= 32,
             "place label %s English breaks the line limits" % l["id"])
        if l["id"] != "B129":
            need(l["en"] != "" and all(ord(c) < 0x2E80 for c in l["en"]),
                 "place label %s English is empty or not in Latin letters" % l["id"])
    b129 = [l for l in pl if l["id"] == "B129"][0]
    need(b129["en"] == "", "PNameB129 is not empty in English")
    b75 = [l for l in pl if l["id"] == "B75"][0]
    b163 = [l for l in pl if l["id"] == "B163"][0]
    need(b75["ja"] == b163["ja"], "PNameB75 and PNameB163 do not share their Japanese text")
    need(len({l["ja"] for l in pl}) == 178, "place labels do not hold 178 Japanese texts")
    for g in ("en", "zhHant", "zhHans"):
        need(len({l[g] for l in pl}) == 179, "place labels do not hold 179 distinct %s texts" % g)


def check_clips(t):
    names = ["LandHJHMc", "LandCenterMc", "LandBunkaMc", "LandOffieMc", "LandHighMc", "LandFdMc", "LandPoliceMc",
             "LandHillSchoolMc", "LandWestMc", "LandKangoMc", "LandNisiMc", "LandRyokuMc", "LandEastMc",
             "LandKinrouMc", "LandJinzaiMc", "LandTonshouMc", "LandHosMc", "LandStationMc", "LandSportsMc",
             "LandHillParkMc", "LandEngekiMc", "LandWineHouseMc", "LandMorviHosMc"]
    lc = t["landmarkClips"]
    need([c["name"] for c in lc] == names, "landmark clips are not the 23 in their order")
    for c in lc:
        need(-2336 <= c["x"] <= 1963 and -1352 <= c["y"] <= 1440, "clip %s anchor out of range" % c["name"])
        need(3 <= len(c["ja"]) <= 8, "clip %s Japanese is not 3 to 8 characters" % c["name"])
        need(9 <= len(c["en"]) <= 18, "clip %s English is not 9 to 18 characters" % c["name"])
        for g in ("zhHant", "zhHans"):
            need(2 <= len(c[g]) <= 8, "clip %s %s is not 2 to 8 characters" % (c["name"], g))
        for g in LANGS:
            need("<" not in c[g] and "\u3000" not in c[g], "clip %s %s is not plain" % (c["name"], g))
    need(len({c["ja"] for c in lc}) == 23, "landmark clips do not carry 23 Japanese texts")
    en = {c["name"]: c["en"] for c in lc}
    need(en["LandHJHMc"] == en["LandHillSchoolMc"] == en["LandTonshouMc"] and en["LandHighMc"] == en["LandRyokuMc"]
         and en["LandWestMc"] == en["LandEastMc"] and len(set(en.values())) == 19,
         "landmark clip English texts do not group as the schools do")
    sc = t["streetClips"]
    need([c["name"] for c in sc] == ["HonSt", "SuzuranSt", "GojyoSt", "AioiSt"], "street clips out of order")
    for c in sc:
        need(1176 <= c["x"] <= 1500 and 226 <= c["y"] <= 515, "street clip %s anchor out of range" % c["name"])
        need(3 <= len(c["ja"]) <= 6 and c["ja"].endswith("通り"), "street clip %s Japanese form" % c["name"])
        for g in ("zhHant", "zhHans"):
            need(2 <= len(c[g]) <= 3 and "<" not in c[g], "street clip %s %s form" % (c["name"], g))
        if c["name"] == "AioiSt":
            ls = c["en"].split("<br>")
            need(len(ls) == 7 and ls[4] == "" and ls[5:] == ["S", "t"] and all(len(x) == 1 for x in ls[:4]),
                 "AioiSt English is not set vertically")
        else:
            need(re.fullmatch(r"[A-Z][a-z]+ St", c["en"]) is not None and 6 <= len(c["en"]) <= 11,
                 "street clip %s English is not 'Name St'" % c["name"])
    sg = t["signClips"]
    need(len(sg) == 12 and len({s["name"] for s in sg}) == 12, "there are not 12 sign clips with their own names")
    counts = {}
    for s in sg:
        need(-2384 <= s["x"] <= 2427 and -1524 <= s["y"] <= 1565, "sign %s anchor out of range" % s["name"])
        need(re.fullmatch(r"Sign[A-Za-z0-9]+", s["name"]) is not None, "sign %s name" % s["name"])
        need(isinstance(s["rotation"], (int, float)), "sign %s has no rotation" % s["name"])
        for g in ("ja", "zhHant", "zhHans"):
            v = s[g]
            need(6 <= len(v) <= 7 and v[0] == "至" and v[1] == "\u3000" and v.count("\u3000") == 1,
                 "sign %s %s form" % (s["name"], g))
        need(re.fullmatch(r"To [A-Z][A-Za-z ]+", s["en"]) is not None and 10 <= len(s["en"]) <= 15,
             "sign %s English is not 'To X'" % s["name"])
        counts[s["ja"]] = counts.get(s["ja"], 0) + 1
    need(sorted(counts.values()) == [1, 1, 2, 2, 6], "signs do not carry five texts on 6, 2, 2, 1 and 1 clips")
    for text, n in counts.items():
        need((text.count("・") == 1) == (n > 1), "sign text %s: two destinations go with the shared signs" % text)


def check_marks(t):
    moved = ["MarkSima01", "MarkJa01", "MarkJa02", "MarkJa03", "MarkJr01", "MarkSeico01", "MarkSeico02",
             "MarkSeico03", "MarkSeven01", "MarkSeven02", "MarkSeven03", "MarkLowson01", "MarkLowson02",
             "MarkLowson03", "MarkTuruha01", "MarkTuruha02", "MarkHomac01", "MarkMac01", "MarkGeo01",
             "MarkMarche01", "MarkPost01", "MarkPost02", "MarkPost03", "MarkPost04", "MarkVi01"]
    still = ["MarkToyota1", "MarkToyota2", "MarkToyota3", "MarkToyota4", "MarkToyataRent", "MarkCosmo",
             "MarkHokuren1", "MarkHokuren2", "MarkShell", "MarkEneos1", "MarkEneos2", "MarkMobil1", "MarkMobil2",
             "MarkSubaru1", "MarkSubaru2"]
    kinds = {"supermarket", "farmcoop", "rail", "pharmacy", "conveniencestore", "drugstore", "homecentre", "burger",
             "rental", "grocer", "post", "cardealer", "carrental", "fuel"}
    lm = t["logoMarks"]
    need([m["name"] for m in lm] == moved + still, "logo marks are not the 25 moved ones then the 15 others")
    for m in lm:
        need(m["kind"] in kinds, "logo mark %s has no generic badge" % m["name"])
        check_in_area(m["name"], m["x"], m["y"])
        if m["name"] in moved:
            need(m["moved"] is True and whole(m["x"]) and whole(m["y"]) and -146 <= m["x"] <= 1866
                 and -1498 <= m["y"] <= 1394, "moved mark %s out of range" % m["name"])
            need(isinstance(m["pair"], str) and re.fullmatch(r"[A-Z][a-z]\d\d", m["pair"]) is not None,
                 "mark %s has no position pair" % m["name"])
        else:
            need(m["moved"] is False, "mark %s is marked as moved" % m["name"])
    need(len({m["pair"] for m in lm if m["moved"]}) == 25, "two moved marks share a position pair")
    wf = t["wifi"]
    need(len(wf) == 12, "there are not 12 wifi points")
    for w in wf:
        need(whole(w["x"]) and whole(w["y"]) and -184 <= w["x"] <= 1575 and -1410 <= w["y"] <= 797,
             "wifi point out of range")


def check_sensors(t):
    ls = t["landmarkSensors"]
    keys = [s["key"] for s in ls]
    need(len(ls) == 113 and len(set(keys)) == 113, "there are not 113 landmark sensors with their own keys")
    for k in ("lmn_fd", "lmn_post", "lmn_morvi_hp"):
        need(k in keys, "there is no %s" % k)
    need(sum(s["size"] == "small" for s in ls) == 72 and sum(s["size"] == "large" for s in ls) == 41,
         "sensors are not 72 small and 41 large")
    for s in ls:
        need(re.fullmatch(r"lmn_[a-z0-9_]+", s["key"]) is not None, "sensor key %s" % s["key"])
        need(-2357 <= s["x"] <= 2214 and -1625 <= s["y"] <= 1574, "sensor %s out of range" % s["key"])
    tb = t["landmarkTable"]
    need(len(tb) == 112, "the landmark table has %d rows, not 112" % len(tb))
    need(sorted(r["sensor"] for r in tb) == sorted(k for k in keys if k != "lmn_fd"),
         "the landmark table does not hold every sensor but lmn_fd once")
    for r in tb:
        for g in LANGS:
            v = r[g]
            need(v.startswith("<br>") and v.count("<br>") == 1 and len(v.strip()) > 4 and only_br(v),
                 "landmark row %s %s is not '<br>' and a name" % (r["sensor"], g))
    shapes = t["sensorShapes"]
    for k, size in (("small", 36), ("large", 90)):
        p = ring(shapes[k])
        x0, y0, x1, y1 = geom.bbox(p)
        need(abs((x1 - x0) - size) < 0.5 and abs((y1 - y0) - size) < 0.5 and abs(x0 + x1) < 0.5,
             "the %s sensor shape is not a %d-unit square around its origin" % (k, size))


def check_districts(t):
    ds = t["districts"]
    need(len(ds) == 36, "there are not 36 districts")
    kinds = ["numbered"] * 24 + ["unnumbered"] * 6 + ["numbered"] + ["unnumbered"] * 3 + ["numbered", "unnumbered"]
    need([d["kind"] for d in ds] == kinds, "district kinds are not in the table's pattern")
    counts = [2, 4, 6, 6, 17, 12, 9, 10, 5, 14, 11, 5, 11, 7, 11, 3, 3, 13, 12, 8, 19, 5, 6, 35, 3, 2]
    got = [len(d["blocks"]) for d in ds if d["kind"] == "numbered"]
    need(got == counts, "block counts are %s" % got)
    sensors = [d["sensor"] for d in ds]
    need(len(set(sensors)) == 36, "two districts share a sensor")
    need(ds[23]["sensor"] == "Sencer_Drevan_Mc" and ds[23]["ja"] == "ドレヴァン町 " and ds[23]["en"] == "Dorevan-cho ",
         "row 24 is not Drevan")
    wide = 0
    suffix = {"machi": 0, "cho": 0, "chou": 0}
    zwide = 0
    for i, d in enumerate(ds):
        m = re.fullmatch(r"Sencer_([A-Za-z0-9]+)_Mc", d["sensor"])
        if not need(m is not None, "district sensor %s" % d["sensor"]):
            continue
        ident = m.group(1)
        need(d["ja"][-1] in (" ", "\u3000") and d["ja"][-2] not in (" ", "\u3000"), "%s Japanese separator" % ident)
        wide += d["ja"][-1] == "\u3000"
        need(d["en"].endswith(" ") and not d["en"].endswith("  "), "%s English separator" % ident)
        zwide += d["zh"].endswith("\u3000")
        need(not d["zh"].endswith(" "), "%s Chinese name ends in a blank" % ident)
        need(d["zhHans"].endswith("\u3000") == d["zh"].endswith("\u3000") and not d["zhHans"].endswith(" "),
             "%s Simplified Chinese name does not end as the Chinese name does" % ident)
        name = d["en"].strip()
        for s in suffix:
            if name.endswith("-" + s):
                suffix[s] += 1
        need("shi" not in name.lower() and "tsu" not in name.lower(), "%s English writes shi or tsu" % ident)
        if d["ja"].strip().endswith("町"):
            need(re.search(r"-(machi|cho|chou)$", name) is not None, "%s has no suffix for 町" % ident)
        if d["kind"] == "numbered":
            ns = [b["n"] for b in d["blocks"]]
            need(ns == sorted(ns) and len(set(ns)) == len(ns) and ns[0] in (1, 2) and 2 <= ns[-1] <= 35,
                 "%s block numbers do not ascend from 1 or 2" % ident)
            for b in d["blocks"]:
                need(b["sensor"] == "%s%d" % (ident, b["n"]), "block sensor %s is not %s%d" % (b["sensor"], ident, b["n"]))
                need(b["reports"] == b["n"], "block %s reports %s" % (b["sensor"], b["reports"]))
        else:
            need(d["inner"]["sensor"] == ident + "1", "%s inner sensor is %s" % (ident, d["inner"]["sensor"]))
    need(wide == 3, "%d Japanese names end in an ideographic space, not 3" % wide)
    need(zwide == 2, "%d Chinese names end in an ideographic space, not 2" % zwide)
    need(suffix == {"machi": 12, "cho": 14, "chou": 2}, "suffixes are %s" % suffix)
    drevan = ds[23]
    need([b["sensor"] for b in drevan["blocks"]] == ["Drevan%d" % k for k in range(1, 36)], "Drevan1 to Drevan35")


def rings_of(v):
    if v and isinstance(v[0], (int, float)):
        return [ring(v)]
    return [ring(r) for r in v]


def in_rings(p, rings):
    """Inside an even-odd union of rings, as a path made of them would answer."""
    c = False
    for r in rings:
        if geom.inside(p, r):
            c = not c
    return c


def samples(rings, n=9):
    out = []
    for r in rings:
        x0, y0, x1, y1 = geom.bbox(r)
        for i in range(n):
            for j in range(n):
                out.append((x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (j + 0.5) / n))
        c = geom.centroid(r)
        out.append(c)
    return [p for p in out if in_rings(p, rings)]


def check_readout(t):
    ds = t["districts"]
    D = [rings_of(d["outline"]) for d in ds]
    for i, d in enumerate(ds):
        subs = d["blocks"] if d["kind"] == "numbered" else [d["inner"]]
        for k, b in enumerate(subs):
            br = rings_of(b["outline"])
            # The district's own outline holds the block.
            for r in br:
                for p in r:
                    need(in_rings(p, D[i]) or min(geom.dist_point_ring(p, q) for q in D[i]) < 0.01,
                         "block %s leaves its district's outline at (%.0f, %.0f)" % (b["sensor"], p[0], p[1]))
                    break
            ok = False
            for p in samples(br):
                if not in_rings(p, D[i]):
                    continue
                if any(in_rings(p, D[j]) for j in range(i)):
                    continue
                if any(in_rings(p, rings_of(o["outline"])) for o in subs[:k]):
                    continue
                ok = True
                break
            need(ok, "the read-out can never name %s" % b["sensor"])
    # Landmark rows: a point in the row's sensor, in no earlier row's, inside a block the read-out names.
    shapes = {k: ring(v) for k, v in t["sensorShapes"].items()}
    pos = {s["key"]: s for s in t["landmarkSensors"]}

    def sensor_ring(key):
        s = pos[key]
        return [(x + s["x"], y + s["y"]) for x, y in shapes[s["size"]]]

    rows = [r["sensor"] for r in t["landmarkTable"]]
    rings_ = {k: sensor_ring(k) for k in rows}
    for i, key in enumerate(rows):
        ok = False
        for p in samples([rings_[key]], 12):
            if any(geom.inside(p, rings_[o]) for o in rows[:i]):
                continue
            for j, d in enumerate(ds):
                if in_rings(p, D[j]):
                    subs = d["blocks"] if d["kind"] == "numbered" else [d["inner"]]
                    ok = any(in_rings(p, rings_of(b["outline"])) for b in subs)
                    break
            if ok:
                break
        need(ok, "the read-out can never name the landmark %s" % key)


# ---------------------------------------------------------------- labels at zoom 1

METRICS = {"place": (10.0, 5.5, 13.0), "district": (24.0, 13.2, 30.0), "river": (18.0, 9.9, 23.0),
           "clip": (12.0, 7.0, 18.0)}


def label_box(x, y, text, kind):
    cw, lw, lh = METRICS[kind]
    ls = lines(text)
    w = max(sum(cw if WIDE(c) else lw for c in line) for line in ls)
    h = lh * len(ls)
    if kind == "clip":
        # The clip's plate reaches above the text by half its height.
        return (x - w / 2 - 4, y - h / 2 - 4, x + w / 2 + 4, y + h)
    return (x - w / 2, y, x + w / 2, y + h)


def check_overprint(t):
    groups = [("district", t["districtLabels"], "id"), ("river", t["riverLabels"], "id"),
              ("place", t["placeLabels"], "id"), ("clip", t["landmarkClips"], "name"),
              ("clip", t["streetClips"], "name"), ("clip", t["signClips"], "name")]
    for g in LANGS:
        boxes = []
        for kind, items, key in groups:
            for it in items:
                if it[g] == "":
                    continue
                boxes.append((label_box(it["x"], it["y"], it[g], kind), it[key]))
        boxes.sort()
        for i in range(len(boxes)):
            a, an = boxes[i]
            for j in range(i + 1, len(boxes)):
                b, bn = boxes[j]
                if b[0] >= a[2]:
                    break
                if a[1] < b[3] and b[1] < a[3]:
                    fault("labels %s and %s overprint in %s" % (an, bn, g))


# ---------------------------------------------------------------- the country around the map

def check_country(t):
    """Every road, the river and the railway that reaches the frame's edge runs on to the extent's edge, so
    that nothing ends where the picture fades out."""
    fx, fy, fw, fh = t["frame"]
    ex, ey, ew, eh = t["extent"]

    def near_frame_edge(p):
        return not (fx + 10 < p[0] < fx + fw - 10 and fy + 10 < p[1] < fy + fh - 10)

    def at_extent_edge(p):
        return not (ex + 1 < p[0] < ex + ew - 1 and ey + 1 < p[1] < ey + eh - 1)

    for l in t["picture"]:
        if l["kind"] not in ("river", "rail", "footpath", "lane", "street", "mainroad"):
            continue
        for line in l["lines"]:
            pts = ring(line)
            for p in (pts[0], pts[-1]):
                need(not near_frame_edge(p) or at_extent_edge(p),
                     "a %s ends at %.0f, %.0f, by the frame's edge" % (l["kind"], p[0], p[1]))


# ---------------------------------------------------------------- places on the ground

def polys(t, kind):
    for l in t["picture"]:
        if l["kind"] == kind:
            return [ring(p) for p in l.get("polygons", [])]
    return []


def check_ground(t):
    houses = polys(t, "house")
    blocks = polys(t, "block")
    river = [ring(l["lines"][0]) for l in t["picture"] if l["kind"] == "river"][0]
    numbered = [d for d in t["districts"] if d["kind"] == "numbered"]
    for p in ((659.7, 169.7), (674.5, -39.3)):
        need(any(geom.inside(p, h) for h in houses), "no house stands at %s" % (p,))
        need(any(geom.inside(p, b) for b in blocks), "%s is not in a built-up block" % (p,))
        need(geom.dist_point_polyline(p, river) > 60, "%s is not on dry land" % (p,))
        need(any(any(in_rings(p, rings_of(b["outline"])) for b in d["blocks"]) for d in numbered),
             "%s is in no numbered block" % (p,))
    lm = polys(t, "landmarkbuilding")
    station = (1415, 477)
    need(any(geom.dist_point_ring(station, b) < 80 or geom.inside(station, b) for b in lm),
         "no station building near (1415, 477)")
    need(any(geom.dist_point_ring(station, p) < 120 for p in polys(t, "platform")), "no platform at the station")
    # Every landmark sensor sits on a building, a ground or a bridge of its own.
    grounds = lm + polys(t, "building") + polys(t, "park") + polys(t, "schoolground") + polys(t, "wood")
    bridges = polys(t, "bridge")
    for s in t["landmarkSensors"]:
        p = (s["x"], s["y"])
        near_bridge = any(geom.dist_point_ring(p, b) < 130 for b in bridges)
        need(any(geom.inside(p, q) for q in grounds) or near_bridge, "sensor %s stands on nothing" % s["key"])


def check_lots(t):
    lots = t["lots"]
    need(len(lots) >= 260, "only %d lots" % len(lots))
    kinds = {"shop", "office", "house", "hall", "clinic", "hotel", "bath", "temple", "shrine", "farm", "winery", "park"}
    byd = {d["sensor"]: d for d in t["districts"]}
    for i, l in enumerate(lots):
        need(l["id"] == "L%03d" % (i + 1), "lot %d is called %s" % (i + 1, l["id"]))
        need(l["kind"] in kinds, "lot %s has kind %s" % (l["id"], l["kind"]))
        need(l["street"] in (None, "HonSt", "SuzuranSt", "GojyoSt", "AioiSt"), "lot %s street" % l["id"])
        need(l["label"] is None or any(p["id"] == l["label"] for p in t["placeLabels"]), "lot %s label" % l["id"])
        check_in_area(l["id"], l["x"], l["y"])
        d = byd.get(l["district"])
        if l["district"] is None:
            need(l["block"] is None, "lot %s has a block but no district" % l["id"])
            continue
        if not need(d is not None, "lot %s is in no known district" % l["id"]):
            continue
        p = (l["x"], l["y"])
        if d["kind"] == "numbered":
            b = [b for b in d["blocks"] if b["n"] == l["block"]]
            need(b and in_rings(p, rings_of(b[0]["outline"])), "lot %s is not in %s block %s" % (l["id"], d["sensor"], l["block"]))
        else:
            need(l["block"] is None and in_rings(p, rings_of(d["inner"]["outline"])),
                 "lot %s is not in %s" % (l["id"], d["sensor"]))
    have = {k: sum(1 for l in lots if l["kind"] == k) for k in kinds}
    for k, n in (("shop", 120), ("hotel", 13), ("bath", 7), ("clinic", 13), ("office", 10), ("hall", 10)):
        need(have[k] >= n, "only %d %s lots for the directory" % (have[k], k))


def check_texts(t):
    raw = json.dumps(t, ensure_ascii=False)
    need("燈谷原" not in raw, "the town's name is written 燈谷原 somewhere")
    for kind, items in (("district", t["districtLabels"]), ("place", t["placeLabels"])):
        for it in items:
            for g in ("zhHant", "zhHans"):
                need(not any((0x3040 <= ord(c) <= 0x30FF and c != '・') for c in it[g]), "%s label %s %s holds kana" % (kind, it["id"], g))
    for it in t["landmarkClips"] + t["streetClips"] + t["signClips"]:
        for g in ("zhHant", "zhHans"):
            need(not any((0x3040 <= ord(c) <= 0x30FF and c != '・') for c in it[g]), "clip %s %s holds kana" % (it["name"], g))
    for r in t["landmarkTable"]:
        for g in ("zhHant", "zhHans"):
            need(not any((0x3040 <= ord(c) <= 0x30FF and c != '・') for c in r[g]), "landmark row %s %s holds kana" % (r["sensor"], g))


def check_anchors(t):
    for key, name in (("districtLabels", "id"), ("riverLabels", "id"), ("placeLabels", "id"), ("landmarkClips", "name"),
                      ("streetClips", "name"), ("signClips", "name"), ("logoMarks", "name"), ("landmarkSensors", "key")):
        for it in t[key]:
            check_in_area("%s %s" % (key, it[name]), it["x"], it["y"])
    for w in t["wifi"]:
        check_in_area("wifi", w["x"], w["y"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--town", default=os.path.join(ROOT, "data", "town", "town.json"))
    ap.add_argument("--fresh", action="store_true")
    a = ap.parse_args()
    with open(a.town, encoding="utf-8") as f:
        raw = f.read()
    t = json.loads(raw)
    for step in (check_structure, check_labels, check_clips, check_marks, check_sensors, check_districts,
                 check_readout, check_overprint, check_country, check_ground, check_lots, check_texts, check_anchors):
        try:
            step(t)
        except (KeyError, IndexError, TypeError, ValueError) as e:
            fault("%s stopped: %r" % (step.__name__, e))
    if a.fresh:
        import generate
        again = json.dumps(generate.build(), ensure_ascii=False, separators=(",", ":")) + "\n"
        need(again == raw, "the file is not what the generator writes now")
    for f_ in faults:
        print("FAULT: " + f_)
    print("%d faults" % len(faults) if faults else "town.json holds together")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
