"""The street network of the town and the pieces of land it bounds.

Two passes: the hand-set ways (main roads, named streets, bank roads, the railside street) with the
river, the railway and the map edge as barriers give large faces; each large face that a zone lassoes
gets that zone's grid streets, and the second pass gives the blocks. Faces of one district are then
merged pairwise until the district has exactly its number of blocks.
"""

import math
import random

import geom
import layout
import planar


def clip_polyline(line, poly):
    """The pieces of a polyline that lie inside a polygon (any simple polygon)."""
    out, cur = [], []
    n = len(poly)
    for i in range(len(line) - 1):
        p, q = line[i], line[i + 1]
        ts = [0.0, 1.0]
        for j in range(n):
            r = geom.seg_intersect(p, q, poly[j], poly[(j + 1) % n])
            if r:
                ts.append(r[0])
        ts.sort()
        for k in range(len(ts) - 1):
            a, b = geom.lerp(p, q, ts[k]), geom.lerp(p, q, ts[k + 1])
            if geom.dist(a, b) < 1e-9:
                continue
            if geom.inside(geom.lerp(a, b, 0.5), poly):
                if not cur:
                    cur = [a]
                cur.append(b)
            elif cur:
                out.append(cur)
                cur = []
    if cur:
        out.append(cur)
    return out


def extend(line, d):
    """A polyline lengthened by d at both ends, so that it surely crosses the street it stops at."""
    a = geom.add(line[0], geom.mul(geom.norm(geom.sub(line[0], line[1])), d))
    b = geom.add(line[-1], geom.mul(geom.norm(geom.sub(line[-1], line[-2])), d))
    return [a] + line[1:-1] + [b] if len(line) > 2 else [a, b]


def cut_between(pts, a, b):
    """The part of a polyline between the points nearest to a and to b."""
    def proj(p):
        best, bs = None, 0
        s = 0.0
        for i in range(len(pts) - 1):
            u, v = pts[i], pts[i + 1]
            L = geom.dist(u, v)
            t = 0 if L == 0 else max(0, min(1, geom.dot(geom.sub(p, u), geom.sub(v, u)) / (L * L)))
            d = geom.dist(p, geom.lerp(u, v, t))
            if best is None or d < best:
                best, bs = d, s + t * L
            s += L
        return bs
    s0, s1 = sorted((proj(a), proj(b)))
    return geom.cut_s(pts, s0, s1)


class Face:
    def __init__(self, ring, pts):
        self.ring = ring
        self.poly = [pts[i] for i in ring]
        self.district = None
        self.zone = None
        self.inner = inner_point(self.poly)
        self.label = ""
        self.n = 0
        self.riverside = False


def inner_point(poly, step=None):
    """A point well inside a polygon: the best of a sample grid by distance to the edges."""
    if step is None:
        return geom.inner_point(poly)
    x0, y0, x1, y1 = geom.bbox(poly)
    return geom.inner_point(poly, divisions=max((x1 - x0), (y1 - y0)) / step)


class Network:
    def __init__(self):
        self.ways = {}  # id -> (class, polyline)
        self.generated = []  # (class, polyline) grid streets
        self.faces = []
        self.debug_points = {}
        self.removed = set()  # undirected vertex pairs of grid streets dropped by merges

    def drawn_lines(self):
        """(class, width, polylines) for every drawn class, the stretches dropped by merges left out."""
        by = {}
        g = self.graph
        grid = vertex_grid(g)
        for wid, (cls, pts) in sorted(self.ways.items()):
            if cls not in layout.WIDTH:
                continue
            ids = chain_ids(g, pts, grid)
            for piece in self._split(ids, keep_dead=True):
                by.setdefault(cls, []).append(piece)
        for cls, pts, ids in self.generated_chains:
            for piece in self._split(ids, keep_dead=False):
                by.setdefault(cls, []).append(piece)
        out = [("river", layout.RIVER_WIDTH, [self.river])]
        out.append(("rail", 4, [self.rail]))
        for cls in ("footpath", "lane", "street", "mainroad"):
            out.append((cls, layout.WIDTH[cls], by.get(cls, [])))
        return out

    def _split(self, ids, keep_dead):
        g = self.graph
        out = []
        cur = [g.pts[ids[0]]] if ids else []
        for a, b in zip(ids, ids[1:]):
            k = (a, b) if a < b else (b, a)
            if k in self.removed or (not keep_dead and k not in self.alive):
                if len(cur) > 1:
                    out.append(cur)
                cur = [g.pts[b]]
            else:
                cur.append(g.pts[b])
        if len(cur) > 1:
            out.append(cur)
        return out


def build_network():
    net = Network()
    rng = random.Random(1917)
    river = geom.smooth(layout.RIVER, 4)
    rail = geom.smooth(layout.RAIL, 3)
    net.river, net.rail = river, rail
    for wid, (cls, pts, rounds) in layout.WAYS.items():
        net.ways[wid] = (cls, geom.smooth(pts, rounds) if rounds else list(pts))
    net.ways["bank_e"] = ("street", geom.offset_polyline(river, -layout.BANK))
    net.ways["bank_w"] = ("street", geom.offset_polyline(river, layout.BANK))
    rs = layout.RAILSIDE
    side = geom.offset_polyline(rail, rs["offset"])
    for k, (a, b) in enumerate(rs["pieces"]):
        net.ways["railside%d" % (k + 1)] = ("street", cut_between(side, a, b))
    x0, y0, x1, y1 = layout.MAP
    edge = [(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)]
    barriers = [("river", river), ("rail", rail), ("edge", edge)]
    snap_ends(net.ways, barriers)

    base = [(w, pts) for w, (cls, pts) in sorted(net.ways.items())] + barriers
    g0 = planar.build(base)
    big = [Face(r, g0.pts) for r in planar.faces(g0)]
    for f in big:
        if geom.dist_point_polyline(f.inner, river) < layout.BANK:
            continue
        for z in layout.ZONES:
            if geom.inside(f.inner, z["ring"]):
                f.zone = z
                break
    # Grid streets of each lassoed large face.
    chains = []
    net.warnings = []
    for fi, f in enumerate(big):
        z = f.zone
        if not z:
            continue
        if abs(geom.area(f.poly)) > 1.6 * abs(geom.area(z["ring"])):
            net.warnings.append("zone %s lassoes a face much larger than itself at %s" % (z["district"], f.inner))
        for gi, fam in enumerate(z.get("grids", [])):
            for line in family_lines(f.poly, fam, rng):
                for piece in clip_polyline(line, f.poly):
                    if geom.polyline_length(piece) > 20:
                        chains.append((fam.get("cls", "street"), extend(piece, 0.5)))
    net.generated = chains
    ways = base + [("g%d" % i, pts) for i, (cls, pts) in enumerate(chains)]
    g = planar.build(ways)
    net.graph = g
    rings = planar.faces(g)
    net.faces = [Face(r, g.pts) for r in rings]
    # Which undirected edges survive the pruning of dead ends.
    net.alive = set()
    for f in net.faces:
        for a, b in zip(f.ring, f.ring[1:] + f.ring[:1]):
            net.alive.add((a, b) if a < b else (b, a))
    # Vertex chains of the generated streets, for drawing what is left after merges.
    net.generated_chains = []
    vg = vertex_grid(g)
    for i, (cls, pts) in enumerate(chains):
        ids = chain_ids(g, pts, vg)
        net.generated_chains.append((cls, pts, ids))
    for f in net.faces:
        # The strips between the bank roads and the water belong to the river, whatever lassoes them.
        if geom.dist_point_polyline(f.inner, river) < layout.BANK:
            f.riverside = True
            continue
        for z in layout.ZONES:
            if geom.inside(f.inner, z["ring"]):
                f.zone = z
                f.district = z["district"]
                break
        if f.district is None:
            f.zone = None
    return net


SNAP_REACH = 45  # a way that stops this close to another is drawn on to meet it


def nearest_on(pts, p):
    best, bp = None, None
    for i in range(len(pts) - 1):
        u, v = pts[i], pts[i + 1]
        d = geom.sub(v, u)
        L2 = geom.dot(d, d)
        t = 0 if L2 == 0 else max(0, min(1, geom.dot(geom.sub(p, u), d) / L2))
        q = geom.lerp(u, v, t)
        dd = geom.dist(p, q)
        if best is None or dd < best:
            best, bp = dd, q
    return best, bp


def snap_ends(ways, barriers):
    """Moves every way's loose ends onto the nearest other way (or barrier) and a hair beyond it."""
    ids = sorted(ways)
    for wid in ids:
        cls, pts = ways[wid]
        pts = list(pts)
        for end in (0, -1):
            p = pts[end]
            best = None
            for other in ids:
                if other == wid:
                    continue
                d, q = nearest_on(ways[other][1], p)
                if d is not None and d < SNAP_REACH and (best is None or d < best[0]):
                    best = (d, q)
            if best is None:
                for _, bpts in barriers:
                    d, q = nearest_on(bpts, p)
                    if d < SNAP_REACH and (best is None or d < best[0]):
                        best = (d, q)
            if best is not None and best[0] > 1e-6:
                q = best[1]
                inner = pts[1] if end == 0 else pts[-2]
                direction = geom.norm(geom.sub(q, inner))
                pts[end] = geom.add(q, geom.mul(direction, 4))
            elif best is not None:
                inner = pts[1] if end == 0 else pts[-2]
                pts[end] = geom.add(p, geom.mul(geom.norm(geom.sub(p, inner)), 4))
        ways[wid] = (cls, pts)


def chain_ids(g, pts, grid=None):
    """The graph vertices that lie along a polyline, in order."""
    if grid is None:
        grid = vertex_grid(g)
    ids = []
    for i in range(len(pts) - 1):
        p, q = pts[i], pts[i + 1]
        d = geom.sub(q, p)
        L2 = geom.dot(d, d)
        on = []
        cands = set()
        for gx in range(int(math.floor(min(p[0], q[0]) / 50)) - 1, int(math.floor(max(p[0], q[0]) / 50)) + 2):
            for gy in range(int(math.floor(min(p[1], q[1]) / 50)) - 1, int(math.floor(max(p[1], q[1]) / 50)) + 2):
                cands.update(grid.get((gx, gy), ()))
        for v in cands:
            c = g.pts[v]
            t = geom.dot(geom.sub(c, p), d) / L2 if L2 else 0
            if -1e-9 <= t <= 1 + 1e-9 and geom.dist(c, geom.lerp(p, q, t)) < 0.01:
                on.append((t, v))
        on.sort()
        for t, v in on:
            if not ids or ids[-1] != v:
                ids.append(v)
    return ids


def vertex_grid(g):
    grid = {}
    for v, c in enumerate(g.pts):
        grid.setdefault((int(math.floor(c[0] / 50)), int(math.floor(c[1] / 50))), []).append(v)
    return grid


def family_lines(poly, fam, rng):
    """Near-parallel lines across a polygon: angle in degrees, spacing (with jitter), and a gentle bend."""
    ang = math.radians(fam["angle"])
    d = (math.cos(ang), math.sin(ang))
    nrm = geom.perp(d)
    c = geom.centroid(poly)
    proj_n = [geom.dot(geom.sub(p, c), nrm) for p in poly]
    proj_d = [geom.dot(geom.sub(p, c), d) for p in poly]
    lo, hi = min(proj_n), max(proj_n)
    a0, a1 = min(proj_d) - 40, max(proj_d) + 40
    sp = fam["spacing"]
    jit = fam.get("jitter", 0.15)
    bend = fam.get("bend", 0.0)
    off = fam.get("offset", 0.5)
    out = []
    s = lo + sp * off
    while s < hi - sp * 0.25:
        k = s + rng.uniform(-jit, jit) * sp
        phase = rng.uniform(0, math.pi * 2)
        tilt = rng.uniform(-1, 1) * fam.get("tilt", 0.03)
        pts = []
        n = max(2, int((a1 - a0) / 25))
        for i in range(n + 1):
            a = a0 + (a1 - a0) * i / n
            w = k + bend * math.sin(phase + a / 260.0) + tilt * a
            pts.append(geom.add(c, geom.add(geom.mul(d, a), geom.mul(nrm, w))))
        out.append(pts)
        s += sp
    return out
