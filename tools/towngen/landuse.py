"""What stands on the land: buildings along the streets of a block, fields, vineyards, woods and parks.

Buildings face the street: rows are laid along each side of a block, set back from the street's centre,
and deeper rows follow in the denser styles. A footprint is kept only if it stays clear of the streets
and of every footprint already placed.
"""

import math

import geom

# Footprint sizes (width along the street, depth), gaps between neighbours, front setback, rows.
STYLES = {
    "core": dict(w=(14, 30), d=(18, 34), gap=(0, 2), front=(0, 1), rows=3, kind="building", house=0.1, fill=160),
    "town": dict(w=(12, 22), d=(12, 20), gap=(2, 6), front=(1, 3), rows=3, kind="building", house=0.45, fill=60),
    "suburb": dict(w=(9, 13), d=(8, 12), gap=(5, 10), front=(4, 6), rows=3, kind="house", house=1.0),
    "village": dict(w=(10, 14), d=(9, 12), gap=(16, 45), front=(5, 9), rows=1, kind="house", house=0.85),
    "works": dict(w=(40, 80), d=(28, 48), gap=(12, 22), front=(8, 12), rows=2, kind="building", house=0.0),
}
SETBACK = 11.0  # from a street's centre line to the front of the plots: clears a main road's half width

# Ground nothing may be built on: the railway's tracks and platforms (set by the generator).
KEEP_CLEAR = []


def keep_clear(rects):
    """Sets the footprints no building may overlap, each with its bounding box."""
    KEEP_CLEAR[:] = [(geom.bbox(r), r) for r in rects]


def blocked(r):
    bb = geom.bbox(r)
    for obb, o in KEEP_CLEAR:
        if bb[0] < obb[2] and obb[0] < bb[2] and bb[1] < obb[3] and obb[1] < bb[3] and geom.convex_overlap(r, o):
            return True
    return False


def on_map_edge(a, b):
    """A block side that is the map's border rather than a street."""
    import layout
    x0, y0, x1, y1 = layout.MAP
    for v, lo, hi in ((0, x0, x1), (1, y0, y1)):
        for edge in (lo, hi):
            if abs(a[v] - edge) < 1 and abs(b[v] - edge) < 1:
                return True
    return False


def clear_of_edges(rect, poly, d):
    pts = list(rect)
    for i in range(4):
        pts.append(geom.lerp(rect[i], rect[(i + 1) % 4], 0.5))
    for p in pts:
        if not geom.inside(p, poly) or geom.dist_point_ring(p, poly) < d:
            return False
    return True


def fill_block(poly, style, rng, placed, avoid=()):
    """Footprints along the sides of a block. placed: footprints to keep clear of (extended in place)."""
    st = dict(STYLES[style])
    poly = geom.ccw(geom.simplify(poly, 0.5))
    n = len(poly)
    out = []
    if style in ("core", "town"):
        # Deep plots in the centre: the backs of the buildings reach towards the middle of the block.
        import districts
        reach = geom.dist_point_ring(districts.inner_of(poly), poly) - SETBACK
        lo, hi = st["d"]
        if reach > hi:
            k = 0.95 if style == "core" else 0.7
            st["d"] = (max(lo, reach * k * 0.6), max(hi, reach * k))
    row_off = SETBACK + rng.uniform(*st["front"])
    for row in range(st["rows"]):
        for i in range(n):
            a, b = poly[i], poly[(i + 1) % n]
            L = geom.dist(a, b)
            if L < 20 or on_map_edge(a, b):
                continue
            t = geom.norm(geom.sub(b, a))
            inward = geom.perp(t)
            s = rng.uniform(2, 8)
            while s < L:
                w = rng.uniform(*st["w"])
                d = rng.uniform(*st["d"])
                if s + w > L:
                    break
                c = geom.add(geom.add(a, geom.mul(t, s + w / 2)), geom.mul(inward, row_off + d / 2))
                r = geom.rect(c, t, w, d)
                ok = clear_of_edges(r, poly, SETBACK - 0.5) and not blocked(r)
                if ok:
                    for q in placed:
                        if geom.convex_overlap(r, q[1]):
                            ok = False
                            break
                if ok:
                    for q in avoid:
                        if geom.convex_overlap(r, q):
                            ok = False
                            break
                if ok:
                    kind = "house" if rng.random() < st["house"] else "building"
                    if st["kind"] == "house" and kind == "building":
                        kind = "house"
                    item = (kind, r)
                    placed.append(item)
                    out.append(item)
                    s += w + rng.uniform(*st["gap"])
                else:
                    s += 4
        row_off += st["d"][1] + (2 if style == "core" else 6)
    # Dense quarters fill the backs of their blocks too: sheds, warehouses, yards with buildings.
    tries = st.get("fill", 0)
    if tries:
        x0, y0, x1, y1 = geom.bbox(poly)
        a, b = poly[0], poly[1]
        t = geom.norm(geom.sub(b, a))
        for _ in range(tries):
            c = (rng.uniform(x0, x1), rng.uniform(y0, y1))
            w = rng.uniform(*st["w"])
            d = rng.uniform(*st["d"])
            r = geom.rect(c, t, w, d)
            if not clear_of_edges(r, poly, SETBACK + 4) or blocked(r):
                continue
            grown = geom.rect(c, t, w + 4, d + 4)
            if any(geom.convex_overlap(grown, q[1]) for q in placed) or any(geom.convex_overlap(r, q) for q in avoid):
                continue
            kind = "house" if rng.random() < st["house"] else "building"
            item = (kind, r)
            placed.append(item)
            out.append(item)
    return out


def parcels(poly, size, gap, rng, angle=None):
    """Field parcels: strips across the face, cut into plots and trimmed to the face's outline.

    Returns (polygon, rectangle, direction) triples; the rectangle is the untrimmed plot.
    """
    poly = geom.ccw(poly)
    if angle is None:
        best, angle = 0, 0.0
        for i in range(len(poly)):
            a, b = poly[i], poly[(i + 1) % len(poly)]
            L = geom.dist(a, b)
            if L > best:
                best, angle = L, math.atan2(b[1] - a[1], b[0] - a[0])
    t = (math.cos(angle), math.sin(angle))
    nrm = geom.perp(t)
    c = geom.centroid(poly)
    us = [geom.dot(geom.sub(p, c), t) for p in poly]
    vs = [geom.dot(geom.sub(p, c), nrm) for p in poly]
    area = abs(geom.area(poly))
    out = []
    v = min(vs)
    while v < max(vs):
        h = size[1] * rng.uniform(0.6, 1.4)
        u = min(us) - rng.uniform(0, size[0])
        while u < max(us):
            w = size[0] * rng.uniform(0.5, 1.6)
            cc = geom.add(c, geom.add(geom.mul(t, u + w / 2), geom.mul(nrm, v + h / 2)))
            r = geom.rect(cc, t, w - gap, h - gap)
            piece = geom.clip_to_convex(poly, r)
            if len(piece) >= 3 and abs(geom.area(piece)) > 0.25 * (w - gap) * (h - gap) and abs(geom.area(piece)) > 300:
                out.append((piece, r, t))
            u += w
        v += h
    return out


def vine_rows(rect, t, step=7.0):
    """Rows of vines across a vineyard parcel, along its long side."""
    a, b, c, d = rect
    rows = []
    side = geom.dist(a, d)
    n = int(side // step)
    for k in range(1, n):
        f = k / n
        p = geom.lerp(a, d, f)
        q = geom.lerp(b, c, f)
        p2 = geom.lerp(p, q, 0.04)
        q2 = geom.lerp(p, q, 0.96)
        rows.append([p2, q2])
    return rows


def scatter(poly, spacing, rng, keep=None):
    """Jittered points inside a polygon, for trees."""
    x0, y0, x1, y1 = geom.bbox(poly)
    out = []
    y = y0 + spacing / 2
    while y < y1:
        x = x0 + spacing / 2
        while x < x1:
            p = (x + rng.uniform(-0.4, 0.4) * spacing, y + rng.uniform(-0.4, 0.4) * spacing)
            if geom.inside(p, poly) and (keep is None or keep(p)):
                out.append(p)
            x += spacing
        y += spacing
    return out
