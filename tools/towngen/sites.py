"""Puts every named place of tables/places.json on the map: its building, its grounds and its lot.

A place stands in the block that holds its 'at' point (or the nearest block). Its building faces the
nearest street of that block; a place marked 'whole' takes the block for its grounds (a school yard, a
park, a shrine's grove). Places outside every block (a dam, a campsite in the hills) stand where they are.
Every building site that the directory may use later becomes a lot.
"""


import geom
import landuse
import layout

# Building size (along the street, depth) by use.
SIZES = {"shop": (20, 16), "office": (26, 20), "hall": (40, 28), "clinic": (30, 22), "hotel": (34, 24),
         "bath": (30, 24), "temple": (26, 22), "shrine": (18, 16), "farm": (22, 16), "winery": (38, 26),
         "station": (96, 28), "house": (12, 11), "school": (64, 18), "park": (12, 10), "sports": (56, 36)}
LOT_KIND = {"station": "hall", "school": "hall", "sports": "hall", "bridge": None, "shop": "shop",
            "office": "office", "hall": "hall", "clinic": "clinic", "hotel": "hotel", "bath": "bath",
            "temple": "temple", "shrine": "shrine", "farm": "farm", "winery": "winery", "park": "park",
            "house": "house"}
NAMED_STREETS = ("HonSt", "SuzuranSt", "GojyoSt", "AioiSt")


class Site:
    def __init__(self, entry):
        self.entry = entry
        self.pos = tuple(entry["at"])
        self.block = None
        self.district = None
        self.footprint = None
        self.kind = None


class Placed:
    def __init__(self):
        self.sites = []
        self.block_use = {}  # id(block) -> use for blocks taken whole
        self.block_style = {}
        self.footprints = {}  # id(block) -> footprints to keep clear of
        self.extra_lots = []
        self.block_of = {}
        self.named = {}

    def lots_json(self):
        out = []
        n = 1
        for s in self.sites:
            kind = LOT_KIND.get(s.entry["use"])
            if kind is None or (s.footprint is None and s.entry["use"] != "park"):
                continue
            out.append(self._lot(n, s.pos, kind, s.district, s.block, s.entry.get("label"), s.entry.get("clip")))
            n += 1
        for pos, kind, did, b in self.extra_lots:
            out.append(self._lot(n, pos, kind, did, b, None, None))
            n += 1
        return out

    def _lot(self, n, pos, kind, did, block, label, clip):
        street = None
        best = 32.0
        for name in NAMED_STREETS:
            d = geom.dist_point_polyline(pos, self.named[name])
            if d < best:
                best, street = d, name
        return {"id": "L%03d" % n, "x": round(pos[0], 1), "y": round(pos[1], 1), "kind": kind,
                "district": "Sencer_%s_Mc" % did if did else None,
                "block": block.n if (block is not None and block.n) else None, "street": street,
                "label": label, "clip": clip}


def find_block(D, p, reach=140.0):
    best = None
    for did in sorted(D):
        for b in D[did]["blocks"]:
            if geom.inside(p, b.poly):
                return did, b
    for did in sorted(D):
        for b in D[did]["blocks"]:
            d = geom.dist_point_ring(p, b.poly)
            if d < reach and (best is None or d < best[0]):
                best = (d, did, b)
    return (best[1], best[2]) if best else (None, None)


def edge_slots(poly, p):
    """Block sides ordered by distance from p, with p's projection on each."""
    poly = geom.ccw(geom.simplify(poly, 0.5))
    n = len(poly)
    out = []
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        L = geom.dist(a, b)
        if L < 16 or landuse.on_map_edge(a, b):
            continue
        t = geom.norm(geom.sub(b, a))
        s = max(0, min(L, geom.dot(geom.sub(p, a), t)))
        out.append((geom.dist_point_seg(p, a, b), a, t, L, s))
    out.sort(key=lambda e: e[0])
    return poly, out


def place_building(poly, p, size, taken, depth_from_street=None):
    """A footprint of the given size facing the side of the block nearest to p, clear of what is taken."""
    w, d = size
    poly, edges = edge_slots(poly, p)
    off = landuse.SETBACK + 1.0 if depth_from_street is None else depth_from_street
    for dist_, a, t, L, s in edges:
        for k in range(0, 40):
            shift = (k + 1) // 2 * 7 * (1 if k % 2 else -1)
            u = s + shift
            if u - w / 2 < 3 or u + w / 2 > L - 3:
                continue
            c = geom.add(geom.add(a, geom.mul(t, u)), geom.mul(geom.perp(t), off + d / 2))
            r = geom.rect(c, t, w, d)
            if not landuse.clear_of_edges(r, poly, landuse.SETBACK - 0.5) or landuse.blocked(r):
                continue
            if any(geom.convex_overlap(r, q) for q in taken):
                continue
            return r
    # A small block: shrink the footprint until it fits.
    if w > 10:
        return place_building(poly, p, (w * 0.75, d * 0.8), taken, depth_from_street)
    return None


def place_sites(table, D, net, pic, rng):
    placed = Placed()
    for name in NAMED_STREETS:
        placed.named[name] = net.ways[name][1]
    taken_by_block = {}
    entries = table["places"]
    # Whole-block places first, so that nothing else is put into their grounds.
    order = sorted(range(len(entries)), key=lambda i: (0 if entries[i].get("fixed") else 1 if entries[i].get("whole") else 2, i))
    sites = [None] * len(entries)
    for i in order:
        entry = entries[i]
        s = Site(entry)
        sites[i] = s
        use = entry["use"]
        if use == "bridge":
            s.pos = bridge_foot(net, s.pos)
            s.district, s.block = find_block(D, s.pos, 60)
            continue
        did, b = find_block(D, s.pos)
        s.district, s.block = did, b
        if b is None:
            free_site(s, pic, rng)
            continue
        taken = taken_by_block.setdefault(id(b), [])
        if entry.get("whole"):
            if id(b) in placed.block_use:
                raise SystemExit("two places take block %s %d whole" % (did, b.n))
            placed.block_use[id(b)] = use
            whole_block(s, b, pic, rng, taken)
        elif use == "station":
            # The station stands where the timetable's maps have always put it, square to the tracks.
            t = rail_dir(net.rail, s.pos)
            r = geom.rect(s.pos, t, *SIZES["station"])
            s.footprint, s.kind = r, "landmarkbuilding"
            taken.append(r)
        elif entry.get("fixed"):
            r = geom.rect(s.pos, nearest_side_dir(b.poly, s.pos), *SIZES["house"])
            s.footprint = r
            s.kind = "house"
            taken.append(r)
        else:
            size = SIZES.get(use, (20, 16))
            if entry.get("sensor", {}).get("size") == "large" and use == "shop":
                size = (44, 30)  # a department store, a supermarket, a home centre
            r = place_building(b.poly, s.pos, size, taken)
            if r is None:
                raise SystemExit("no room for %s in %s %d" % (entry["names"]["ja"], did, b.n))
            s.footprint = r
            s.kind = "landmarkbuilding" if (entry.get("sensor") or entry.get("clip")) else "building"
            taken.append(r)
            s.pos = geom.centroid(r)
        if s.footprint is not None:
            pic.polys[s.kind].append(s.footprint)
    placed.sites = sites
    for did in sorted(D):
        for b in D[did]["blocks"]:
            placed.footprints[id(b)] = list(taken_by_block.get(id(b), []))
            placed.block_of[id(b)] = (did, b)
    return placed


def rail_dir(rail, p):
    best, bt = None, (1.0, 0.0)
    for i in range(len(rail) - 1):
        d = geom.dist_point_seg(p, rail[i], rail[i + 1])
        if best is None or d < best:
            best, bt = d, geom.norm(geom.sub(rail[i + 1], rail[i]))
    return bt


def nearest_side_dir(poly, p):
    poly, edges = edge_slots(poly, p)
    return edges[0][2]


def bridge_foot(net, p):
    """A point on the road at the end of the bridge nearest to p, where the road meets the bank's block."""
    river = net.river
    best = None
    for wid, (cls, pts) in sorted(net.ways.items()):
        if cls not in ("mainroad", "street", "lane"):
            continue
        for i in range(len(pts) - 1):
            for j in range(len(river) - 1):
                r = geom.seg_intersect(pts[i], pts[i + 1], river[j], river[j + 1])
                if r:
                    c = geom.lerp(pts[i], pts[i + 1], r[0])
                    d = geom.dist(c, p)
                    if best is None or d < best[0]:
                        t = geom.norm(geom.sub(pts[i + 1], pts[i]))
                        best = (d, c, t)
    d, c, t = best
    # Step off the bridge towards p's side, past the bank road, onto the first block.
    side = 1 if geom.dot(geom.sub(p, c), t) >= 0 else -1
    return geom.add(c, geom.mul(t, side * (layout.BANK + 16)))


def free_site(s, pic, rng):
    use = s.entry["use"]
    if use in ("farm", "winery", "hotel", "hall", "office", "shop", "bath", "temple", "shrine"):
        w, d = SIZES.get(use, (20, 16))
        r = geom.rect(s.pos, (1.0, 0.0), w, d)
        s.footprint = r
        s.kind = "landmarkbuilding" if s.entry.get("sensor") else "building"
        pic.polys[s.kind].append(r)
        if use == "farm":
            pic.polys["building"].append(geom.rect(geom.add(s.pos, (w / 2 + 12, 6)), (1.0, 0.0), 14, 22))


def whole_block(s, b, pic, rng, taken):
    use = s.entry["use"]
    poly = b.poly
    inner = b.inner
    if use in ("school", "sports"):
        ground = geom.inset(poly, 7)
        pic.polys["schoolground"].append(ground)
        w, d = SIZES[use]
        r = place_building(poly, inner, (w, d), taken, landuse.SETBACK + 2)
        if r is None:
            r = geom.rect(inner, (1.0, 0.0), w * 0.6, d)
        s.footprint, s.kind = r, "landmarkbuilding"
        taken.append(r)
        gym = place_building(poly, geom.add(inner, (40, 40)), (28, 22), taken, landuse.SETBACK + 2)
        if gym:
            pic.polys["building"].append(gym)
            taken.append(gym)
        s.pos = geom.centroid(r)
    elif use == "park":
        park = geom.inset(poly, 6)
        pic.polys["park"].append(park)
        loop = geom.inset(poly, 24)
        if abs(geom.area(loop)) > 800:
            pic.lines["footpath"].append(loop + [loop[0]])
            c = geom.centroid(loop)
            for k in range(0, len(loop), max(1, len(loop) // 2)):
                pic.lines["footpath"].append([loop[k], c])
        pic.trees.extend(p for p in ring_points(geom.inset(poly, 13), 26) if geom.inside(p, poly))
        s.pos = inner
        s.footprint = None
        taken.append(geom.rect(inner, (1.0, 0.0), 30, 30))
    elif use in ("shrine", "temple"):
        grove = geom.inset(poly, 6)
        pic.polys["wood"].append(grove)
        w, d = SIZES[use]
        r = geom.rect(inner, nearest_side_dir(poly, inner), w, d)
        s.footprint, s.kind = r, "landmarkbuilding"
        taken.append(r)
        # The approach from the nearest street.
        poly2, edges = edge_slots(poly, inner)
        dist_, a, t, L, sp = edges[0]
        foot = geom.add(a, geom.mul(t, sp))
        pic.lines["footpath"].append([foot, inner])
        pic.trees.extend(p for p in landuse.scatter(grove, 22, rng)
                         if not geom.convex_overlap(geom.rect(p, (1.0, 0.0), 14, 14), r)
                         and geom.dist_point_polyline(p, [foot, inner]) > 10)
        s.pos = inner
    elif use in ("field", "farm", "winery"):
        s.pos = inner


def ring_points(ring, step):
    pts = geom.resample(ring + [ring[0]], step)
    return pts[:-1]
