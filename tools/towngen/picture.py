"""The map picture: land, water, railway, streets, bridges and buildings, in the app's drawing order."""


import country
import geom
import landuse
import layout
from network import clip_polyline

ORDER = ["ground", "field", "vineyard", "wood", "park", "schoolground", "block", "water", "sand", "river", "rail",
         "platform", "footpath", "lane", "street", "mainroad", "bridge", "building", "house", "landmarkbuilding",
         "vinerows", "trees"]

TREE_RADIUS = 9


class Picture:
    def __init__(self):
        self.polys = {k: [] for k in ORDER}
        self.lines = {k: [] for k in ORDER}
        self.trees = []
        self.width = {}

    def to_json(self):
        x0, y0, x1, y1 = country.extent_rect()
        out = [{"kind": "ground", "rect": [x0, y0, x1 - x0, y1 - y0]}]
        for k in ORDER[1:]:
            if k in ("river", "rail", "footpath", "lane", "street", "mainroad", "vinerows"):
                if not self.lines[k]:
                    continue
                item = {"kind": k}
                if k != "rail":
                    item["width"] = self.width[k]
                item["lines"] = [geom.flat(ln) for ln in self.lines[k]]
                out.append(item)
            elif k == "trees":
                out.append({"kind": "trees", "points": geom.flat(self.trees), "radius": TREE_RADIUS})
            elif self.polys[k]:
                out.append({"kind": k, "polygons": [geom.flat(p) for p in self.polys[k]]})
        return out


def in_any(p, polys):
    return any(geom.inside(p, q) for q in polys)


def rural(pic, net, D, rng, country):
    """Fields and vineyards on every face that is not built up; woods over the hills. The faces at the map's
    edge run on into the country, and so do the woods and vineyards that reach it."""
    built = set()
    for did, d in D.items():
        if layout.BUILT.get(did) != "rural":
            for b in d["blocks"]:
                for f in b.faces:
                    built.add(id(f))
    woods, vineyards = country.woods, country.vineyards
    for f in net.faces:
        if f.riverside:
            # The grassy flood plain between the bank roads and the water.
            if abs(geom.area(f.poly)) > 200:
                pic.polys["park"].append(country.extended(f.poly) or f.poly)
            continue
        keep = None
        if id(f) in built:
            # Past the map's edge a built-up block peters out in a strip of houses before the fields.
            past = country.past_edge(f.poly)
            if not past:
                continue
            land, normal, edge = past
            depth = rng.uniform(40, 150), rng.uniform(40, 150)
            a = geom.add(edge[0], geom.mul(normal, depth[0]))
            b = geom.add(edge[-1], geom.mul(normal, depth[1]))
            strip = clip_half(land, a, b, normal)
            if len(strip) >= 3 and abs(geom.area(strip)) > 400:
                pic.polys["block"].append(strip)
                for kind, r in landuse.fill_block(strip, "village", rng, []):
                    pic.polys[kind].append(r)
            poly = land
            keep = (a, b, normal)
        else:
            poly = country.extended(f.poly) or f.poly
        if abs(geom.area(poly)) < 400:
            continue
        inner = f.inner if keep is None else geom.centroid(poly)
        vine = in_any(inner, vineyards)
        for piece, r, t in landuse.parcels(poly, (110, 55) if not vine else (90, 60), 5, rng):
            c = geom.centroid(piece)
            if in_any(c, woods) or not geom.inside(c, poly):
                continue
            if keep and not all(beyond_line(q, *keep) for q in r):
                continue
            if in_any(c, vineyards):
                pic.polys["vineyard"].append(piece)
                for row in landuse.vine_rows(r, t):
                    for part in clip_polyline(row, piece):
                        pic.lines["vinerows"].append(part)
            else:
                pic.polys["field"].append(piece)
    clear = country.clear_of_ways(pic, TREE_RADIUS + 2)
    for w in woods:
        pic.polys["wood"].append(w)
        pic.trees.extend(landuse.scatter(w, 34, rng, clear))
    for p in layout.PONDS:
        pic.polys["water"].append(p)


def clip_half(poly, a, b, normal):
    """The part of a polygon on the near side of the line through a and b (the side away from normal)."""
    d = geom.norm(geom.sub(b, a))
    if geom.dot(geom.perp(d), normal) < 0:
        a, b = b, a
        d = geom.mul(d, -1)
    far = 1e5
    half = [geom.add(a, geom.mul(d, -far)), geom.add(b, geom.mul(d, far)),
            geom.add(geom.add(b, geom.mul(d, far)), geom.mul(normal, -far)),
            geom.add(geom.add(a, geom.mul(d, -far)), geom.mul(normal, -far))]
    return geom.clip_to_convex(poly, half)


def beyond_line(p, a, b, normal, gap=4):
    """Whether a point lies past the line through a and b, on the side of normal, by at least gap."""
    d = geom.norm(geom.sub(b, a))
    side = geom.perp(d)
    if geom.dot(side, normal) < 0:
        side = geom.mul(side, -1)
    return geom.dot(geom.sub(p, a), side) > gap


def river_features(pic, net):
    river = net.river
    pic.lines["river"].append(river)
    pic.width["river"] = layout.RIVER_WIDTH
    # Gravel bars on the inside of the bends.
    pts = geom.resample(river, 20)
    for i in range(2, len(pts) - 2):
        a, b, c = pts[i - 2], pts[i], pts[i + 2]
        turn = geom.cross(geom.sub(b, a), geom.sub(c, b))
        if abs(turn) > 40 and i % 9 == 0:
            side = 1 if turn < 0 else -1
            seg = pts[i - 3:i + 4]
            inner = geom.offset_polyline(seg, side * 27)
            outer = geom.offset_polyline(seg, side * 50)
            pic.polys["sand"].append(inner + list(reversed(outer)))
    # Bridges where a drawn road crosses the water.
    for kind in ("mainroad", "street", "lane", "footpath"):
        for ln in pic.lines[kind]:
            for i in range(len(ln) - 1):
                for j in range(len(river) - 1):
                    r = geom.seg_intersect(ln[i], ln[i + 1], river[j], river[j + 1])
                    if r:
                        p = geom.lerp(ln[i], ln[i + 1], r[0])
                        t = geom.norm(geom.sub(ln[i + 1], ln[i]))
                        w = layout.WIDTH[kind] + 6
                        pic.polys["bridge"].append(geom.rect(p, t, layout.RIVER_WIDTH + 26, w))
    for j in range(len(river) - 1):
        rl = net.rail
        for i in range(len(rl) - 1):
            r = geom.seg_intersect(rl[i], rl[i + 1], river[j], river[j + 1])
            if r:
                p = geom.lerp(rl[i], rl[i + 1], r[0])
                t = geom.norm(geom.sub(rl[i + 1], rl[i]))
                pic.polys["bridge"].append(geom.rect(p, t, layout.RIVER_WIDTH + 30, 14))


def rail_features(pic, net):
    rail = net.rail
    pic.lines["rail"].append(rail)
    # A passing loop and two platforms at the station.
    s0 = station_s(rail)
    loop = geom.offset_polyline(rail, -16)
    pic.lines["rail"].append(geom.cut_s(loop, s0 - 230, s0 + 230))
    for off0, off1, half in ((7, 15, 150), (-25, -35, 130)):
        side0 = geom.cut_s(geom.offset_polyline(rail, off0), s0 - half, s0 + half)
        side1 = geom.cut_s(geom.offset_polyline(rail, off1), s0 - half, s0 + half)
        pic.polys["platform"].append(side0 + list(reversed(side1)))


def station_s(rail):
    best, bs, s = None, 0, 0.0
    for i in range(len(rail) - 1):
        u, v = rail[i], rail[i + 1]
        L = geom.dist(u, v)
        t = 0 if L == 0 else max(0, min(1, geom.dot(geom.sub(layout.STATION, u), geom.sub(v, u)) / (L * L)))
        d = geom.dist(layout.STATION, geom.lerp(u, v, t))
        if best is None or d < best:
            best, bs = d, s + t * L
        s += L
    return bs


