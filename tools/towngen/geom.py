"""Plane geometry for the town generator: points are (x, y) tuples in map units, y down.

Polygons are lists of points without the closing repeat. Everything here is plain arithmetic so
that the same input gives the same output on every machine.
"""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def length(a):
    return math.hypot(a[0], a[1])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n) if n else (0.0, 0.0)


def perp(a):
    """The vector turned a quarter to the right on screen (y down)."""
    return (-a[1], a[0])


def polyline_length(pts):
    return sum(dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def point_at(pts, s):
    """The point at arc length s along a polyline, and the unit direction there."""
    for i in range(len(pts) - 1):
        d = dist(pts[i], pts[i + 1])
        if s <= d or i == len(pts) - 2:
            t = 0 if d == 0 else min(max(s / d, 0), 1)
            return lerp(pts[i], pts[i + 1], t), norm(sub(pts[i + 1], pts[i]))
        s -= d
    return pts[-1], norm(sub(pts[-1], pts[-2]))


def resample(pts, step):
    """Evenly spaced points along a polyline, ends kept."""
    total = polyline_length(pts)
    n = max(1, int(round(total / step)))
    return [point_at(pts, total * i / n)[0] for i in range(n + 1)]


def smooth(pts, rounds=3):
    """Chaikin corner cutting; the ends stay where they are."""
    for _ in range(rounds):
        out = [pts[0]]
        for i in range(len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            out.append(lerp(a, b, 0.25))
            out.append(lerp(a, b, 0.75))
        out.append(pts[-1])
        pts = out
    return pts


def offset_polyline(pts, d):
    """A polyline shifted sideways by d (positive to the right on screen)."""
    out = []
    n = len(pts)
    for i in range(n):
        if i == 0:
            t = norm(sub(pts[1], pts[0]))
        elif i == n - 1:
            t = norm(sub(pts[-1], pts[-2]))
        else:
            t = norm(add(norm(sub(pts[i], pts[i - 1])), norm(sub(pts[i + 1], pts[i]))))
        out.append(add(pts[i], mul(perp(t), d)))
    return out


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        s += a[0] * b[1] - b[0] * a[1]
    return s / 2


def centroid(poly):
    a = area(poly)
    if abs(a) < 1e-9:
        return (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))
    cx = cy = 0.0
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        f = p[0] * q[1] - q[0] * p[1]
        cx += (p[0] + q[0]) * f
        cy += (p[1] + q[1]) * f
    return (cx / (6 * a), cy / (6 * a))


def inside(pt, poly):
    """Even-odd point test."""
    x, y = pt
    c = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                c = not c
        j = i
    return c


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def seg_intersect(p1, p2, p3, p4):
    """Parameters (t, u) where segment p1p2 meets p3p4, or None."""
    d1 = sub(p2, p1)
    d2 = sub(p4, p3)
    den = cross(d1, d2)
    if abs(den) < 1e-12:
        return None
    w = sub(p3, p1)
    t = cross(w, d2) / den
    u = cross(w, d1) / den
    if 0 <= t <= 1 and 0 <= u <= 1:
        return t, u
    return None


def line_intersect(p, d, q, e):
    """Where the line p + t d meets the line q + u e (None if parallel)."""
    den = cross(d, e)
    if abs(den) < 1e-12:
        return None
    t = cross(sub(q, p), e) / den
    return add(p, mul(d, t))


def ccw(poly):
    """The polygon with positive signed area (counter-clockwise in y-up terms)."""
    return poly if area(poly) > 0 else list(reversed(poly))


def inset(poly, d):
    """The polygon moved inward by d on every edge (outward for negative d).

    Meant for the mostly convex blocks of the town: each edge is shifted and neighbours are joined at
    the crossing of their shifted lines; nearly straight corners are dropped first so that a
    bent side does not spike.
    """
    poly = ccw(simplify(poly, 0.2))
    n = len(poly)
    lines = []
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        t = norm(sub(b, a))
        # A positive-area ring runs clockwise on screen, so its inside lies to the right of each edge.
        lines.append((add(a, mul(perp(t), d)), t))
    out = []
    for i in range(n):
        p, dp = lines[i - 1]
        q, dq = lines[i]
        x = line_intersect(p, dp, q, dq)
        if x is None or dist(x, poly[i]) > abs(d) * 6 + 1:
            x = add(poly[i], mul(norm(add(perp(dp), perp(dq))), d))
        out.append(x)
    return out


def simplify(poly, tol):
    """Drops corners that lie within tol of the line through their neighbours (closed ring)."""
    pts = list(poly)
    changed = True
    while changed and len(pts) > 3:
        changed = False
        for i in range(len(pts)):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
            ac = sub(c, a)
            L = length(ac)
            if L == 0 or abs(cross(ac, sub(b, a))) / L < tol:
                del pts[i]
                changed = True
                break
    return pts


def convex_overlap(p, q):
    """Separating-axis test for two convex polygons."""
    for poly in (p, q):
        n = len(poly)
        for i in range(n):
            a, b = poly[i], poly[(i + 1) % n]
            ax = perp(sub(b, a))
            pa = [dot(ax, v) for v in p]
            qa = [dot(ax, v) for v in q]
            if max(pa) <= min(qa) or max(qa) <= min(pa):
                return False
    return True


def convex_inside(inner, outer):
    return all(inside(v, outer) for v in inner)


def rect(center, along, w, h):
    """A w x h rectangle centred at center, its w side along the unit vector along."""
    u = mul(along, w / 2)
    v = mul(perp(along), h / 2)
    c = center
    return [sub(sub(c, u), v), sub(add(c, u), v), add(add(c, u), v), add(sub(c, u), v)]


def rounded_square(size, radius, steps=4):
    """A square of the given side with rounded corners, around the origin."""
    h = size / 2
    r = radius
    pts = []
    for cx, cy, a0 in ((h - r, -h + r, -90), (h - r, h - r, 0), (-h + r, h - r, 90), (-h + r, -h + r, 180)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts


def clip_line_convex(p, q, poly):
    """The part of segment pq inside a convex polygon (Cyrus-Beck), or None."""
    poly = ccw(poly)
    t0, t1 = 0.0, 1.0
    d = sub(q, p)
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        e = sub(b, a)
        # For a positive-area ring with y down, inside is where cross(e, x - a) > 0.
        num = cross(e, sub(p, a))
        den = cross(e, d)
        if abs(den) < 1e-12:
            if num < 0:
                return None
            continue
        t = -num / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return lerp(p, q, t0), lerp(p, q, t1)


def split_convex(poly, a, d):
    """Splits a convex polygon by the line a + t d; returns the two sides (either may be empty)."""
    left, right = [], []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        sp = cross(d, sub(p, a))
        sq = cross(d, sub(q, a))
        if sp >= 0:
            left.append(p)
        if sp <= 0:
            right.append(p)
        if (sp > 0 and sq < 0) or (sp < 0 and sq > 0):
            t = sp / (sp - sq)
            x = lerp(p, q, t)
            left.append(x)
            right.append(x)
    return left, right


def dist_point_seg(p, a, b):
    ab = sub(b, a)
    L2 = dot(ab, ab)
    t = 0 if L2 == 0 else max(0, min(1, dot(sub(p, a), ab) / L2))
    return dist(p, lerp(a, b, t))


def dist_point_polyline(p, pts):
    return min(dist_point_seg(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def dist_point_ring(p, poly):
    n = len(poly)
    return min(dist_point_seg(p, poly[i], poly[(i + 1) % n]) for i in range(n))


def polygons_overlap(p, q):
    """True when two simple polygons share area (edge crossing or one inside the other)."""
    n, m = len(p), len(q)
    for i in range(n):
        for j in range(m):
            if seg_intersect(p[i], p[(i + 1) % n], q[j], q[(j + 1) % m]):
                return True
    return inside(p[0], q) or inside(q[0], p)


def flat(poly, nd=1):
    out = []
    for x, y in poly:
        out.append(round(x, nd))
        out.append(round(y, nd))
    return out


def clip_to_convex(subject, clip):
    """The part of a polygon inside a convex polygon (Sutherland-Hodgman)."""
    clip = ccw(clip)
    out = list(subject)
    n = len(clip)
    for i in range(n):
        a, b = clip[i], clip[(i + 1) % n]
        e = sub(b, a)
        inp = out
        out = []
        if not inp:
            break
        prev = inp[-1]
        prev_in = cross(e, sub(prev, a)) >= 0
        for cur in inp:
            cur_in = cross(e, sub(cur, a)) >= 0
            if cur_in != prev_in:
                d = sub(cur, prev)
                den = cross(e, d)
                if abs(den) > 1e-12:
                    t = -cross(e, sub(prev, a)) / den
                    out.append(lerp(prev, cur, t))
            if cur_in:
                out.append(cur)
            prev, prev_in = cur, cur_in
    return out


def inner_point(poly, divisions=14, fallback_to_vertex=True):
    """A point well inside a polygon: the best of a sample grid by distance to the edges."""
    x0, y0, x1, y1 = bbox(poly)
    step = max((x1 - x0), (y1 - y0)) / divisions
    best, bp = -1, centroid(poly)
    y = y0 + step / 2
    while y < y1:
        x = x0 + step / 2
        while x < x1:
            if inside((x, y), poly):
                d = dist_point_ring((x, y), poly)
                if d > best:
                    best, bp = d, (x, y)
            x += step
        y += step
    if fallback_to_vertex and best < 0 and not inside(bp, poly):
        bp = poly[0]
    return bp


def cut_s(pts, s0, s1):
    """The stretch of a polyline between two arc lengths."""
    out = [point_at(pts, s0)[0]]
    s = 0.0
    for i in range(len(pts) - 1):
        s += dist(pts[i], pts[i + 1])
        if s0 < s < s1:
            out.append(pts[i + 1])
    out.append(point_at(pts, s1)[0])
    return out
