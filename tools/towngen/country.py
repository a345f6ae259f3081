"""The country around the map: the land past the map's edge, drawn on so that the picture fades out into
the paper instead of ending in a cut.

The town is laid out on the land of layout.MAP, the map's frame. The picture runs on past it to
layout.EXTENT, and the app fades it out from the frame's edges to the extent's, so that a small zoom or a
drag against an edge shows country thinning into paper. Every road,
the river and the railway that reaches the map's edge runs on, bending gently outwards; the pieces of land
at the edge run on between them to the extent's edge: fields are parcelled whole across the edge, the
flood plain, woods and vineyards reach out, and a built-up block peters out in a strip of houses before
the fields begin.
"""

import math

import geom
import layout

ROADS = ("mainroad", "street", "lane", "footpath")
STEP = 20  # between the points of a line that runs on
ON_EDGE = 0.6  # how near the map's edge a point counts as on it
REACH = 1.5  # how far past the map's edge a line may stop and still count as leaving it


def frame_rect():
    return layout.MAP


def extent_rect():
    return layout.EXTENT


def inside(p, r, tol=0.0):
    return r[0] - tol <= p[0] <= r[2] + tol and r[1] - tol <= p[1] <= r[3] + tol


def on_boundary(p, r=None):
    x0, y0, x1, y1 = r or layout.MAP
    return inside(p, (x0, y0, x1, y1), ON_EDGE) and (
        abs(p[0] - x0) < ON_EDGE or abs(p[0] - x1) < ON_EDGE or abs(p[1] - y0) < ON_EDGE or abs(p[1] - y1) < ON_EDGE)


def perimeter(p, r):
    """Where a point on a rectangle's boundary lies along it, clockwise from the top-left corner."""
    x0, y0, x1, y1 = r
    w, h = x1 - x0, y1 - y0
    d = {"top": abs(p[1] - y0), "right": abs(p[0] - x1), "bottom": abs(p[1] - y1), "left": abs(p[0] - x0)}
    side = min(d, key=d.get)
    if side == "top":
        return p[0] - x0
    if side == "right":
        return w + (p[1] - y0)
    if side == "bottom":
        return w + h + (x1 - p[0])
    return 2 * w + h + (y1 - p[1])


def corners(r):
    """The corners with their places along the boundary."""
    x0, y0, x1, y1 = r
    w, h = x1 - x0, y1 - y0
    return [(0, (x0, y0)), (w, (x1, y0)), (w + h, (x1, y1)), (2 * w + h, (x0, y1))]


def walk(a, b, clockwise, r):
    """The corners of a rectangle passed going along its boundary from a to b."""
    x0, y0, x1, y1 = r
    total = 2 * ((x1 - x0) + (y1 - y0))
    sa, sb = perimeter(a, r), perimeter(b, r)
    span = (sb - sa) % total if clockwise else (sa - sb) % total
    out = []
    for s, c in corners(r):
        k = (s - sa) % total if clockwise else (sa - s) % total
        if 0 < k < span:
            out.append((k, c))
    return [c for _, c in sorted(out)]


def outward(p):
    """The outward normal of the map's edge at a point on or just past it."""
    x0, y0, x1, y1 = layout.MAP
    d = {(0, -1): abs(p[1] - y0), (1, 0): abs(p[0] - x1), (0, 1): abs(p[1] - y1), (-1, 0): abs(p[0] - x0)}
    return min(d, key=d.get)


def cross_boundary(p, q, r):
    """Where the segment from p (inside) to q (outside) leaves a rectangle."""
    x0, y0, x1, y1 = r
    best = None
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        hit = geom.seg_intersect(p, q, a, b)
        if hit and (best is None or hit[0] < best):
            best = hit[0]
    return geom.lerp(p, q, best) if best is not None else q


def cut_at(line, r):
    """A line that starts inside a rectangle, up to where it first leaves it."""
    out = [line[0]]
    for p, q in zip(line, line[1:]):
        if not inside(q, r):
            out.append(cross_boundary(p, q, r))
            return out
        out.append(q)
    return out


def rotate(v, a):
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def run_on(end, t, n, rng, wiggle, straight=False):
    """A line running on from `end` (heading t) out across the country, turning to the edge's normal n."""
    far = extent_rect()
    pts = [end]
    s = 0.0
    phase = rng.uniform(0, 2 * math.pi)
    while inside(pts[-1], far, 40):
        if straight:
            d = n
        else:
            w = min(1.0, 0.35 + s / 450)
            d = geom.norm(geom.lerp(t, n, w))
            d = rotate(d, wiggle * math.sin(phase + s / 230) * min(1.0, s / 150))
        pts.append(geom.add(pts[-1], geom.mul(d, STEP)))
        s += STEP
    return pts


class Leaving:
    """Where a line leaves the map: the point on the map's edge, and its way on from there outward."""

    def __init__(self, at, way, kind):
        self.at = at
        self.kind = kind
        self.set_way(way)

    def set_way(self, way):
        self.way = way  # from `at` to past the extent's edge
        self.edge = cut_at(way, extent_rect())  # the same, up to the extent's edge


def leave(pts):
    """Where a line's last point leaves the map: (crossing point, how many points lie past it), or None."""
    if inside(pts[-1], layout.MAP, -REACH):
        # A way snapped to the edge from outside may end in a short stub back inside: it leaves where the
        # stub begins.
        if len(pts) > 2 and on_boundary(pts[-2]) and geom.dist(pts[-1], pts[-2]) < 8:
            return pts[-2], 2
        return None
    past = 0
    while past < len(pts) and not inside(pts[-1 - past], layout.MAP, -1e-6):
        past += 1
    if past == len(pts):
        return None
    if past == 0:
        return pts[-1], 1  # it stops on the edge: the edge point stands for itself
    return cross_boundary(pts[-1 - past], pts[-past], layout.MAP), past


class Line:
    """A drawn line, with its ways on at the ends that leave the map."""

    def __init__(self, kind, pts):
        self.kind = kind
        self.pts = list(pts)
        self.ends = {}  # 0 or -1 -> Leaving

    def drawn(self):
        pts = self.pts
        if -1 in self.ends:
            lv, past = self.ends[-1]
            pts = pts[:len(pts) - past] + lv.way
        if 0 in self.ends:
            lv, past = self.ends[0]
            pts = list(reversed(lv.way)) + pts[past:]
        return pts


class Country:
    """The ways on out of the map, and the land between them."""

    def __init__(self, net, pic, rng):
        self.rng = rng
        self.leaving = []
        # The river first: its bank roads run on beside it.
        self.river = self._line("river", net.river, wiggle=0.22)
        self.rail = self._line("rail", net.rail, wiggle=0.06)
        self.roads = {k: [self._line(k, ln, wiggle=0.1) for ln in pic.lines[k]] for k in ROADS}
        # Where the land at the edge is parted by something not drawn, a plain way on parts it too.
        for f in net.faces:
            for a, b in self.runs(f.poly):
                for p in (f.poly[a], f.poly[b]):
                    if self._shared(p) is None:
                        n = outward(p)
                        self.leaving.append(Leaving(p, run_on(p, n, n, self.rng, 0, straight=True), "none"))
        self._untangle()
        self.woods = [self.reach_out(w) for w in layout.WOODS]
        self.vineyards = [self.reach_out(v) for v in layout.VINEYARDS]

    def _line(self, kind, pts, wiggle):
        line = Line(kind, pts)
        for end in (0, -1):
            oriented = line.pts if end == -1 else line.pts[::-1]
            found = leave(oriented)
            if not found:
                continue
            at, past = found
            lv = self._shared(at)
            if lv is None:
                beyond = [p for p in oriented[len(oriented) - past:] if not inside(p, layout.MAP, -1e-6)]
                tail = [at] + [p for p in beyond if geom.dist(p, at) > 1e-6]
                n = outward(at)
                t = heading(oriented[:len(oriented) - past] + tail)
                way = self._beside(at, n, tail) if kind in ROADS else None
                if way is None:
                    way = tail + run_on(tail[-1], t, n, self.rng, wiggle)[1:]
                lv = Leaving(at, way, kind)
                self.leaving.append(lv)
            line.ends[end] = (lv, past)
        return line

    def _shared(self, at):
        for lv in self.leaving:
            if geom.dist(lv.at, at) < 1.0:
                return lv
        return None

    def _beside(self, at, n, tail):
        """A bank road's way on: beside the river's, at the distance it keeps from it in the map."""
        for lv in self.leaving:
            if lv.kind != "river" or outward(lv.at) != n or geom.dist(lv.at, at) > layout.BANK + 25:
                continue
            best = None
            for d in (layout.BANK, -layout.BANK):
                side = [p for p in geom.offset_polyline(lv.way, d) if not inside(p, layout.MAP, 8)]
                if side and (best is None or geom.dist(side[0], at) < geom.dist(best[0], at)):
                    best = side
            if best:
                return tail + best
        return None

    def _untangle(self):
        """Makes the lesser of two ways on that would cross run on beside the other, so that the land
        between them stays whole."""
        rank = {"none": 0, "footpath": 1, "lane": 2, "street": 3, "mainroad": 4, "rail": 5, "river": 6}
        for _ in range(12):
            crossed = False
            for i, a in enumerate(self.leaving):
                for b in self.leaving[i + 1:]:
                    if not crosses(a.edge, b.edge):
                        continue
                    loser, winner = (a, b) if rank[a.kind] < rank[b.kind] else (b, a)
                    shift = geom.sub(loser.at, winner.at)
                    loser.set_way([loser.at] + [geom.add(p, shift) for p in winner.way[1:]])
                    crossed = True
            if not crossed:
                return
        raise SystemExit("the ways out of the map still cross")

    def draw(self, pic):
        """Puts every line, with its ways on, into the picture."""
        for k, lines in self.roads.items():
            pic.lines[k] = [ln.drawn() for ln in lines]
        pic.lines["river"][0] = self.river.drawn()
        pic.lines["rail"][0] = self.rail.drawn()

    def clear_of_ways(self, pic, reach):
        """A test of whether a point stands clear of every road, in the map and past it, by `reach` more
        than the road's half width: trees keep off the roads that run through a wood."""
        cell = 60.0
        grid = {}
        lines = [(layout.WIDTH[k], ln.drawn()) for k, lns in self.roads.items() for ln in lns]
        lines += [(layout.RIVER_WIDTH, self.river.drawn()), (8, self.rail.drawn())]
        for w, pts in lines:
            for p, q in zip(pts, pts[1:]):
                x0, x1 = sorted((p[0], q[0]))
                y0, y1 = sorted((p[1], q[1]))
                for gx in range(int(math.floor(x0 / cell)), int(math.floor(x1 / cell)) + 1):
                    for gy in range(int(math.floor(y0 / cell)), int(math.floor(y1 / cell)) + 1):
                        grid.setdefault((gx, gy), []).append((p, q, w / 2 + reach))

        def clear(pt):
            gx, gy = int(math.floor(pt[0] / cell)), int(math.floor(pt[1] / cell))
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    for p, q, d in grid.get((gx + dx, gy + dy), ()):
                        if geom.dist_point_seg(pt, p, q) < d:
                            return False
            return True
        return clear

    def way_at(self, p):
        """The way on out of the map from a point of its edge: a line's, or an undrawn one straight out."""
        return [p] + self._shared(p).edge[1:]

    # --- land ------------------------------------------------------------------------------------------
    def runs(self, poly):
        """The stretches of a ring along the map's edge, as (first, last) indices of their vertices."""
        n = len(poly)
        along = [on_boundary(poly[i]) and on_boundary(poly[(i + 1) % n]) and
                 on_boundary(geom.lerp(poly[i], poly[(i + 1) % n], 0.5)) for i in range(n)]
        if all(along) or not any(along):
            return []
        k = along.index(False)
        out = []
        j = 1
        while j <= n:
            i = (k + j) % n
            if along[i]:
                first = i
                while along[(k + j + 1) % n] and j < n:
                    j += 1
                out.append((first, (k + j + 1) % n))
            j += 1
        return out

    def beyond(self, poly, a, b):
        """The land past the map's edge between the ways on at poly[a] and poly[b], as a ring that runs
        from poly[a] out, along the extent's edge, back in to poly[b]."""
        pa, pb = poly[a], poly[b]
        total = 2 * ((layout.MAP[2] - layout.MAP[0]) + (layout.MAP[3] - layout.MAP[1]))
        # Which way round the stretch runs, from the sum of its steps along the edge.
        turn, i = 0.0, a
        while i != b:
            j = (i + 1) % len(poly)
            step = (perimeter(poly[j], layout.MAP) - perimeter(poly[i], layout.MAP)) % total
            turn += step if step < total / 2 else step - total
            i = j
        clockwise = turn > 0
        wa, wb = self.way_at(pa), self.way_at(pb)
        return wa + walk(wa[-1], wb[-1], clockwise, extent_rect()) + list(reversed(wb))

    def extended(self, poly):
        """A piece of land that reaches the map's edge, run on to the extent's edge; None for any other."""
        runs = self.runs(poly)
        if not runs:
            return None
        out = []
        n = len(poly)
        skip = set()
        for a, b in runs:
            i = a
            while i != b:
                i = (i + 1) % n
                skip.add(i)
        starts = {a: b for a, b in runs}
        for i in range(n):
            if i in skip:
                continue
            if i in starts:
                out.extend(self.beyond(poly, i, starts[i]))
            else:
                out.append(poly[i])
        return out

    def past_edge(self, poly):
        """Only the land past the map's edge beside a piece of land (for built-up blocks), with the side
        along the edge a little inside the map, so that it meets the block without a seam; and the normal of
        that edge. None when the piece touches no edge or turns a corner."""
        runs = self.runs(poly)
        if len(runs) != 1:
            return None
        a, b = runs[0]
        n = len(poly)
        path = [poly[a]]
        i = a
        while i != b:
            i = (i + 1) % n
            path.append(poly[i])
        normal = outward(poly[a])
        if any(outward(p) != normal for p in path):
            return None
        ring = self.beyond(poly, a, b)
        back = [geom.sub(p, geom.mul(normal, 2)) for p in reversed(path)]
        return ring[1:-1] + back, normal, path

    def reach_out(self, area):
        """A wood or vineyard drawn to the map's edge, reaching on to the extent's edge."""
        far = extent_rect()
        x0, y0, x1, y1 = layout.MAP
        out = []
        for p in area:
            if not on_boundary(p):
                out.append(p)
                continue
            q = list(p)
            if abs(p[0] - x0) < ON_EDGE:
                q[0] = far[0] - 30
            if abs(p[0] - x1) < ON_EDGE:
                q[0] = far[2] + 30
            if abs(p[1] - y0) < ON_EDGE:
                q[1] = far[1] - 30
            if abs(p[1] - y1) < ON_EDGE:
                q[1] = far[3] + 30
            out.append(tuple(q))
        # Ragged sides where the outline now runs out across the country.
        rough = []
        for p, q in zip(out, out[1:] + out[:1]):
            rough.append(p)
            if (not inside(p, layout.MAP, 1) or not inside(q, layout.MAP, 1)) and geom.dist(p, q) > 160:
                k = int(geom.dist(p, q) // 120)
                side = geom.perp(geom.norm(geom.sub(q, p)))
                for j in range(1, k):
                    m = geom.lerp(p, q, j / k)
                    if not inside(m, layout.MAP, 0):
                        m = geom.add(m, geom.mul(side, self.rng.uniform(-45, 45)))
                    rough.append(m)
        return rough


def heading(pts, back=30):
    """The direction a line has at its end, taken over its last stretch."""
    end = pts[-1]
    for p in reversed(pts[:-1]):
        if geom.dist(p, end) >= back:
            return geom.norm(geom.sub(end, p))
    return geom.norm(geom.sub(end, pts[0]))


def crosses(a, b):
    """Whether two ways on cross anywhere but at a shared start."""
    for i in range(len(a) - 1):
        for j in range(len(b) - 1):
            if i == 0 and j == 0 and geom.dist(a[0], b[0]) < 1e-6:
                continue
            if geom.seg_intersect(a[i], a[i + 1], b[j], b[j + 1]):
                return True
    return False
