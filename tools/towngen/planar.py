"""Turns street polylines into a planar graph and finds its faces, the town's blocks.

Streets are noded where they cross, dead ends are set aside (they are drawn but bound nothing),
and every bounded face of what remains is a piece of land between streets.
"""

import math

import geom

CELL = 120.0  # spatial hash cell for the crossing search, in map units
SNAP = 1e-3


def _key(p):
    return (round(p[0] / SNAP), round(p[1] / SNAP))


class Edge:
    __slots__ = ("a", "b", "way")

    def __init__(self, a, b, way):
        self.a, self.b, self.way = a, b, way


class Graph:
    def __init__(self):
        self.pts = []  # vertex coordinates
        self.index = {}  # snapped key -> vertex id
        self.edges = {}  # (min, max) -> way ids sharing the edge

    def vertex(self, p):
        k = _key(p)
        v = self.index.get(k)
        if v is None:
            v = len(self.pts)
            self.index[k] = v
            self.pts.append(p)
        return v

    def add_edge(self, a, b, way):
        if a == b:
            return
        k = (a, b) if a < b else (b, a)
        self.edges.setdefault(k, set()).add(way)


def build(ways):
    """ways: list of (way_id, polyline). Returns the noded graph."""
    segs = []
    for wid, pts in ways:
        for i in range(len(pts) - 1):
            if geom.dist(pts[i], pts[i + 1]) > 1e-6:
                segs.append((wid, pts[i], pts[i + 1]))
    # Spatial hash of segments.
    grid = {}
    for si, (_, p, q) in enumerate(segs):
        x0, y0, x1, y1 = min(p[0], q[0]), min(p[1], q[1]), max(p[0], q[0]), max(p[1], q[1])
        for gx in range(int(math.floor(x0 / CELL)), int(math.floor(x1 / CELL)) + 1):
            for gy in range(int(math.floor(y0 / CELL)), int(math.floor(y1 / CELL)) + 1):
                grid.setdefault((gx, gy), []).append(si)
    cuts = [[0.0, 1.0] for _ in segs]
    seen = set()
    for cell in sorted(grid):
        lst = grid[cell]
        for i in range(len(lst)):
            for j in range(i + 1, len(lst)):
                a, b = lst[i], lst[j]
                if (a, b) in seen:
                    continue
                seen.add((a, b))
                _, p1, p2 = segs[a]
                _, p3, p4 = segs[b]
                r = _touch(p1, p2, p3, p4)
                if r:
                    t, u = r
                    cuts[a].append(t)
                    cuts[b].append(u)
    g = Graph()
    for si, (wid, p, q) in enumerate(segs):
        ts = sorted(set(round(t, 9) for t in cuts[si]))
        prev = g.vertex(p)
        for t in ts[1:]:
            v = g.vertex(geom.lerp(p, q, t)) if t < 1 else g.vertex(q)
            g.add_edge(prev, v, wid)
            prev = v
    return g


def _touch(p1, p2, p3, p4):
    """Crossing parameters of two segments, also when an end lies on the other segment."""
    r = geom.seg_intersect(p1, p2, p3, p4)
    if r:
        return r
    # Near-misses at ends: a street that stops a hair short of another still joins it.
    eps = 0.05
    for (pt, t_self, other, swap) in ((p1, 0.0, (p3, p4), False), (p2, 1.0, (p3, p4), False),
                                      (p3, 0.0, (p1, p2), True), (p4, 1.0, (p1, p2), True)):
        a, b = other
        ab = geom.sub(b, a)
        L2 = geom.dot(ab, ab)
        if L2 == 0:
            continue
        u = geom.dot(geom.sub(pt, a), ab) / L2
        if -1e-9 <= u <= 1 + 1e-9 and geom.dist(pt, geom.lerp(a, b, u)) < eps:
            u = min(max(u, 0.0), 1.0)
            return (u, t_self) if swap else (t_self, u)
    return None


def faces(g, prune=True):
    """Bounded faces of the graph as lists of vertex ids (clockwise on screen, positive area)."""
    adj = {}
    for (a, b) in g.edges:
        adj.setdefault(a, set()).add(b)
        adj.setdefault(b, set()).add(a)
    if prune:
        stack = [v for v in adj if len(adj[v]) < 2]
        while stack:
            v = stack.pop()
            if v not in adj:
                continue
            for w in list(adj[v]):
                adj[w].discard(v)
                if len(adj[w]) < 2:
                    stack.append(w)
            del adj[v]
    order = {}
    for v, ns in adj.items():
        pv = g.pts[v]
        order[v] = sorted(ns, key=lambda w: math.atan2(g.pts[w][1] - pv[1], g.pts[w][0] - pv[0]))
    used = set()
    out = []
    for v in sorted(order):
        for w in order[v]:
            if (v, w) in used:
                continue
            ring = []
            a, b = v, w
            while (a, b) not in used:
                used.add((a, b))
                ring.append(a)
                lst = order[b]
                i = lst.index(a)
                c = lst[(i - 1) % len(lst)]
                a, b = b, c
            poly = [g.pts[i] for i in ring]
            if geom.area(poly) > 1.0:
                out.append(ring)
    return out
