"""Labels, label clips, badges, wifi points and landmark sensors, placed so that no two labels overprint.

Every label is measured in all four languages the way the app sets it (centred on its x, top edge at
its y; place labels 10 units a CJK character and 5.5 a Latin one with lines 13 apart, district labels 24
and 30, river labels 18, clips 12) and kept only where none of its four texts meets a label already set.
"""

import math

import geom
import layout

LANGS = ("ja", "en", "zhHant", "zhHans")
# Character width (CJK), Latin width, line height.
METRICS = {"place": (10.0, 5.5, 13.0), "district": (24.0, 13.2, 30.0), "river": (18.0, 9.9, 23.0),
           "clip": (12.0, 7.0, 18.0)}
# A label clip draws a plate behind its text that reaches above the text's top by half its height.
PLATE = 4.0
PAD = 1.5

PAIR = {"Sima": "Si", "Ja": "Ja", "Jr": "Jr", "Seico": "Sc", "Seven": "Sv", "Lowson": "Lw", "Turuha": "Tr",
        "Homac": "Hm", "Mac": "Mc", "Geo": "Ge", "Marche": "Mr", "Post": "Ps", "Vi": "Vi"}
MOVED = ["MarkSima01", "MarkJa01", "MarkJa02", "MarkJa03", "MarkJr01", "MarkSeico01", "MarkSeico02",
         "MarkSeico03", "MarkSeven01", "MarkSeven02", "MarkSeven03", "MarkLowson01", "MarkLowson02",
         "MarkLowson03", "MarkTuruha01", "MarkTuruha02", "MarkHomac01", "MarkMac01", "MarkGeo01",
         "MarkMarche01", "MarkPost01", "MarkPost02", "MarkPost03", "MarkPost04", "MarkVi01"]
STILL = ["MarkToyota1", "MarkToyota2", "MarkToyota3", "MarkToyota4", "MarkToyataRent", "MarkCosmo",
         "MarkHokuren1", "MarkHokuren2", "MarkShell", "MarkEneos1", "MarkEneos2", "MarkMobil1", "MarkMobil2",
         "MarkSubaru1", "MarkSubaru2"]
BADGE = {"Sima": "supermarket", "Ja": "farmcoop", "Jr": "rail", "Seico": "conveniencestore",
         "Seven": "conveniencestore", "Lowson": "conveniencestore", "Turuha": "drugstore", "Homac": "homecentre",
         "Mac": "burger", "Geo": "rental", "Marche": "grocer", "Post": "post", "Vi": "pharmacy"}
LANDMARK_CLIPS = ["LandHJHMc", "LandCenterMc", "LandBunkaMc", "LandOffieMc", "LandHighMc", "LandFdMc",
                  "LandPoliceMc", "LandHillSchoolMc", "LandWestMc", "LandKangoMc", "LandNisiMc", "LandRyokuMc",
                  "LandEastMc", "LandKinrouMc", "LandJinzaiMc", "LandTonshouMc", "LandHosMc", "LandStationMc",
                  "LandSportsMc", "LandHillParkMc", "LandEngekiMc", "LandWineHouseMc", "LandMorviHosMc"]


def is_wide(c):
    o = ord(c)
    return o >= 0x2E80 or 0xFF01 <= o <= 0xFF60


def measure(text, kind):
    cw, lw, lh = METRICS[kind]
    lines = text.split("<br>")
    if text == "":
        return 0.0, 0.0
    w = max(sum(cw if is_wide(c) else lw for c in line) for line in lines)
    return w, lh * len(lines)


def box(x, y, text, kind):
    w, h = measure(text, kind)
    if kind == "clip" and w > 0:
        return (x - w / 2 - PLATE - PAD, y - h / 2 - PLATE - PAD, x + w / 2 + PLATE + PAD, y + h + PAD)
    return (x - w / 2 - PAD, y - PAD, x + w / 2 + PAD, y + h + PAD)


def meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Board:
    """The labels set so far, per language."""

    def __init__(self):
        self.boxes = {l: [] for l in LANGS}
        self.cells = {l: {} for l in LANGS}

    def _cells(self, b):
        for gx in range(int(math.floor(b[0] / 100)), int(math.floor(b[2] / 100)) + 1):
            for gy in range(int(math.floor(b[1] / 100)), int(math.floor(b[3] / 100)) + 1):
                yield gx, gy

    def free(self, x, y, texts, kind):
        for l in LANGS:
            b = box(x, y, texts[l], kind)
            if b[2] - b[0] <= 2 * PAD:
                continue
            for c in self._cells(b):
                for o in self.cells[l].get(c, ()):
                    if meets(b, o):
                        return False
        return True

    def put(self, x, y, texts, kind):
        for l in LANGS:
            b = box(x, y, texts[l], kind)
            if b[2] - b[0] <= 2 * PAD:
                continue
            self.boxes[l].append(b)
            for c in self._cells(b):
                self.cells[l].setdefault(c, []).append(b)


def texts_of(names):
    return {l: names[l] for l in LANGS}


def max_size(texts, kind):
    ws, hs = zip(*(measure(texts[l], kind) for l in LANGS))
    return max(ws), max(hs)


def around(bb, texts, kind, rings=6):
    """Anchors around a footprint's bounding box: below, above, right, left, then further out."""
    x0, y0, x1, y1 = bb
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = max_size(texts, kind)
    out = []
    for k in range(rings):
        g = 2 + k * 9
        out += [(cx, y1 + g), (cx, y0 - g - h), (x1 + g + w / 2, cy - h / 2), (x0 - g - w / 2, cy - h / 2)]
        out += [(x1 + g + w / 2, y1 + g - h / 2), (x0 - g - w / 2, y1 + g - h / 2),
                (x1 + g + w / 2, y0 - g - h / 2), (x0 - g - w / 2, y0 - g - h / 2)]
    return out


def on_map(x, y, texts, kind, margin=4):
    x0, y0, x1, y1 = layout.MAP
    for l in LANGS:
        b = box(x, y, texts[l], kind)
        if b[0] < x0 + margin or b[2] > x1 - margin or b[1] < y0 + margin or b[3] > y1 - margin:
            return False
    return True


def make_labels(load, D, net, placed, pic):
    board = Board()
    # The legend and the compass rose stand in the top-left corner, by the parked position marker.
    for l in LANGS:
        legend = (-2500, -1660, -2220, -1420)
        board.boxes[l].append(legend)
        for c in board._cells(legend):
            board.cells[l].setdefault(c, []).append(legend)
    out = {}
    dtable = load("districts.json")["districts"]
    names = load("names.json")
    sites = placed.sites

    # Street clips on their streets, in the centre.
    street_clips = []
    for name in ("HonSt", "SuzuranSt", "GojyoSt", "AioiSt"):
        t = {l: names["streets"][name][l] for l in LANGS}
        pts = net.ways[name][1]
        done = False
        for s in geom.resample(pts, 8):
            if not (1180 <= s[0] <= 1496 and 230 <= s[1] <= 511):
                continue
            w, h = max_size(t, "clip")
            x, y = s[0], s[1] - (16 / 2 if name != "AioiSt" else h / 2)
            x, y = round(x), round(y)
            if not (1176 <= x <= 1500 and 226 <= y <= 515):
                continue
            if board.free(x, y, t, "clip"):
                board.put(x, y, t, "clip")
                street_clips.append(dict(name=name, x=x, y=y, rotation=0, **t))
                done = True
                break
        if not done:
            raise SystemExit("no room for the street clip %s" % name)

    # River labels along the water, all five with the one name.
    rt = {l: names["river"][l] for l in LANGS}
    river = net.river
    total = geom.polyline_length(river)
    river_labels = []
    bridges = [geom.centroid(b) for b in pic.polys["bridge"]]
    for i, f in enumerate((0.1, 0.3, 0.5, 0.68, 0.86)):
        ok = False
        for k in range(40):
            s = total * f + (k + 1) // 2 * 25 * (1 if k % 2 else -1)
            p, d = geom.point_at(river, s)
            w, h = max_size(rt, "river")
            x, y = round(p[0]), round(p[1] - h / 2)
            if not (-55 <= x <= 1182 and -1323 <= y <= 1640):
                continue
            # Not on a bridge: the name belongs on open water.
            if any(geom.dist(b, p) < 90 for b in bridges):
                continue
            if board.free(x, y, rt, "river") and on_map(x, y, rt, "river"):
                board.put(x, y, rt, "river")
                river_labels.append(dict(id="ABCDE"[i], x=x, y=y, **rt))
                ok = True
                break
        if not ok:
            raise SystemExit("no room for river label %d" % i)

    # District labels, in the middle of each district's land.
    district_labels = []
    for row in dtable:
        did = row["id"]
        lab = row["label"]
        t = {l: lab[l] for l in LANGS}
        d = D[did]
        blocks = d["blocks"]
        pts = [b.inner for b in blocks]
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        cands = sorted(pts, key=lambda p: geom.dist(p, (cx, cy)))
        if len(lab["ids"]) == 2:
            # Two labels for the large district: one in each half.
            far = max(pts, key=lambda p: geom.dist(p, cands[0]))
            groups = [sorted(pts, key=lambda p: geom.dist(p, cands[0])), sorted(pts, key=lambda p: geom.dist(p, far))]
        else:
            groups = [cands]
        for lid, group in zip(lab["ids"], groups):
            w, h = max_size(t, "district")
            chosen = None
            for p in group:
                for dx, dy in ((0, 0), (0, -20), (0, 20), (-30, 0), (30, 0)):
                    x, y = round(p[0] + dx), round(p[1] - h / 2 + dy)
                    if not (-1982 <= x <= 2478 and -1444 <= y <= 1604):
                        continue
                    if board.free(x, y, t, "district") and on_map(x, y, t, "district"):
                        chosen = (x, y)
                        break
                if chosen:
                    break
            if not chosen:
                raise SystemExit("no room for the label of %s" % did)
            board.put(chosen[0], chosen[1], t, "district")
            district_labels.append(dict(id=lid, x=chosen[0], y=chosen[1], **t))
    district_labels.sort(key=lambda l: int(l["id"][1:]))

    # Landmark clips beside their buildings.
    by_clip = {s.entry["clip"]: s for s in sites if s.entry.get("clip")}
    landmark_clips = []
    for name in LANDMARK_CLIPS:
        s = by_clip[name]
        t = texts_of(s.entry["names"])
        bb = geom.bbox(s.footprint) if s.footprint else (s.pos[0] - 10, s.pos[1] - 10, s.pos[0] + 10, s.pos[1] + 10)
        chosen = None
        for x, y in around(bb, t, "clip", 8):
            x, y = round(x), round(y)
            if not (-2336 <= x <= 1963 and -1352 <= y <= 1440):
                continue
            if board.free(x, y, t, "clip") and on_map(x, y, t, "clip"):
                chosen = (x, y)
                break
        if not chosen:
            raise SystemExit("no room for the clip %s" % name)
        board.put(chosen[0], chosen[1], t, "clip")
        landmark_clips.append(dict(name=name, x=chosen[0], y=chosen[1], rotation=0, **t))

    # Direction signs a little inside the map where the main roads leave it.
    sign_clips = []
    for sign in names["signs"]:
        dest, ends = sign["destination"], sign["ends"]
        t = {l: sign["texts"][l] for l in LANGS}
        for k, (wid, end) in enumerate(ends):
            pts = net.ways[wid][1]
            if end == 0:
                pts = list(reversed(pts))
            # pts now runs from inside the map to the edge.
            L = geom.polyline_length(pts)
            # The sign stands level, so its text reads like every other label's.
            rot = 0
            chosen = None
            for back in range(90, 400, 15):
                p, d = geom.point_at(pts, L - back)
                for side in (1, -1):
                    q = geom.add(p, geom.mul(geom.perp(d), side * 22))
                    w, h = max_size(t, "clip")
                    x, y = round(q[0]), round(q[1] - h / 2)
                    if not (-2384 <= x <= 2427 and -1524 <= y <= 1565):
                        continue
                    if board.free(x, y, t, "clip") and on_map(x, y, t, "clip"):
                        chosen = (x, y)
                        break
                if chosen:
                    break
            if not chosen:
                raise SystemExit("no room for the sign to %s on %s" % (dest, wid))
            board.put(chosen[0], chosen[1], t, "clip")
            name = "SignTo%s%d" % (dest, k + 1) if len(ends) > 1 else "SignTo%s" % dest
            sign_clips.append(dict(name=name, x=chosen[0], y=chosen[1], rotation=rot, **t))

    # Place labels beside their buildings.
    place_labels = []
    failed = []
    for s in sorted((s for s in sites if s.entry.get("label")), key=lambda s: int(s.entry["label"][1:])):
        t = texts_of(s.entry["names"])
        if s.footprint:
            bb = geom.bbox(s.footprint)
        else:
            bb = (s.pos[0] - 6, s.pos[1] - 6, s.pos[0] + 6, s.pos[1] + 6)
        chosen = None
        for x, y in around(bb, t, "place", 7):
            x, y = round(x, 1), round(y, 1)
            if not (-2468 <= x <= 2458 and -1627 <= y <= 1599):
                continue
            if board.free(x, y, t, "place") and on_map(x, y, t, "place"):
                chosen = (x, y)
                break
        if not chosen:
            failed.append(s.entry["label"])
            continue
        board.put(chosen[0], chosen[1], t, "place")
        x, y = chosen
        x = int(x) if x == int(x) else x
        y = int(y) if y == int(y) else y
        place_labels.append(dict(id=s.entry["label"], x=x, y=y, **t))
    if failed:
        raise SystemExit("no room for the place labels %s" % ", ".join(failed))

    # Badges on their buildings.
    by_logo = {s.entry["logo"]: s for s in sites if s.entry.get("logo")}
    logos = []
    for name in MOVED + STILL:
        s = by_logo[name]
        brand = name[4:].rstrip("0123456789")
        num = name[len(brand) + 4:]
        bb = geom.bbox(s.footprint) if s.footprint else (s.pos[0], s.pos[1], s.pos[0], s.pos[1])
        x, y = round(bb[2] - 4), round(bb[1] + 4)
        if name in MOVED:
            logos.append(dict(name=name, pair="%s%s" % (PAIR[brand], num), moved=True, kind=BADGE[brand], x=x, y=y))
        else:
            logos.append(dict(name=name, pair=None, moved=False, kind=s.entry["badge"], x=x, y=y))

    # Wifi points at a corner of their buildings.
    wifi = []
    for s in sites:
        if s.entry.get("wifi"):
            bb = geom.bbox(s.footprint) if s.footprint else (s.pos[0], s.pos[1], s.pos[0], s.pos[1])
            wifi.append({"x": round(bb[0] + 3), "y": round(bb[1] + 3)})

    # Landmark sensors on their buildings, and the read-out's table.
    sensors = []
    by_key = {}
    for s in sites:
        sen = s.entry.get("sensor")
        if not sen:
            continue
        x, y = s.pos
        sensors.append({"key": sen["key"], "size": sen["size"], "x": round(x), "y": round(y)})
        by_key[sen["key"]] = s
    # Two sensors keep a fraction, as surveyed.
    for k in ("lmn_station", "lmn_toumyou_bashi"):
        for r in sensors:
            if r["key"] == k:
                s = by_key[k]
                r["x"], r["y"] = round(s.pos[0], 1), round(s.pos[1], 1)
    table = []
    order = load("places.json")["landmarkTableOrder"]
    for i, key in enumerate(order):
        s = by_key[key]
        names = s.entry.get("landmark") or s.entry["names"]
        row = {"sensor": key}
        for l in LANGS:
            joiner = " " if l == "en" else ""
            name = joiner.join(part for part in names[l].split("<br>"))
            # A few rows were written without the closing blank.
            tail = "" if i % 29 == 28 else " "
            row[l] = "<br>" + name + tail
        table.append(row)

    out.update(districtLabels=district_labels, riverLabels=river_labels, placeLabels=place_labels,
               landmarkClips=landmark_clips, streetClips=street_clips, signClips=sign_clips, logoMarks=logos,
               wifi=wifi, landmarkSensors=sensors, landmarkTable=table)
    return out
