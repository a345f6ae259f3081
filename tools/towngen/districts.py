"""Districts from faces: merge a district's faces to its number of blocks, number them, outline them.

A numbered district keeps exactly as many blocks as its row in the district table says; the smallest
block is merged into its smallest neighbour across a grid street (never across a hand-set street) until
the count is met. Blocks are numbered in rows from the top of the map, snaking left and right, the way
block numbers run in many small Japanese towns.
"""

import math

import geom


def union_rings(rings):
    """The outer boundary rings of faces that share edges (vertex-id rings, all clockwise on screen)."""
    edges = {}
    for r in rings:
        for a, b in zip(r, r[1:] + r[:1]):
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    nxt = {}
    for a, b in edges:
        nxt.setdefault(a, []).append(b)
    out = []
    used = set()
    for start in sorted(nxt):
        for b0 in sorted(nxt[start]):
            if (start, b0) in used:
                continue
            ring = [start]
            a, b = start, b0
            while (a, b) not in used:
                used.add((a, b))
                ring.append(b)
                cands = [c for c in nxt.get(b, []) if (b, c) not in used]
                if not cands:
                    break
                a, b = b, cands[0]
            if ring[-1] == ring[0]:
                ring.pop()
            if len(ring) >= 3:
                out.append(ring)
    return out


class Block:
    def __init__(self, district, ring, pts, faces):
        self.district = district
        self.ring = ring
        self.poly = [pts[i] for i in ring]
        self.faces = faces  # the original faces merged into it
        self.n = 0
        self.use = "built"
        self.style = None
        self.inner = None


def merge_to_count(net, district, faces, target, explicit_edges):
    pts = net.graph.pts
    items = [[f.ring, abs(geom.area(f.poly)), [f]] for f in faces]
    while len(items) > target:
        items.sort(key=lambda it: it[1])
        done = False
        for i, it in enumerate(items):
            edges_i = set()
            r = it[0]
            for a, b in zip(r, r[1:] + r[:1]):
                edges_i.add((a, b) if a < b else (b, a))
            best = None
            for j, other in enumerate(items):
                if j == i:
                    continue
                ro = other[0]
                shared = set()
                for a, b in zip(ro, ro[1:] + ro[:1]):
                    k = (a, b) if a < b else (b, a)
                    if k in edges_i:
                        shared.add(k)
                if not shared or shared & explicit_edges:
                    continue
                if best is None or other[1] < best[1]:
                    best = (j, other[1], shared)
            if best is None:
                continue
            j, _, shared = best
            merged = union_rings([it[0], items[j][0]])
            if len(merged) != 1:
                continue
            net.removed.update(shared)
            new = [merged[0], it[1] + items[j][1], it[2] + items[j][2]]
            items = [x for k, x in enumerate(items) if k not in (i, j)] + [new]
            done = True
            break
        if not done:
            raise SystemExit("district %s cannot be merged down to %d blocks (%d left)" % (district, target, len(items)))
    return [Block(district, it[0], pts, it[2]) for it in items]


def number_blocks(blocks):
    """Rows from the top of the map, alternately left to right and right to left."""
    for b in blocks:
        b.inner = inner_of(b.poly)
    if not blocks:
        return
    sizes = sorted(math.sqrt(abs(geom.area(b.poly))) for b in blocks)
    band = sizes[len(sizes) // 2] * 1.1
    y0 = min(b.inner[1] for b in blocks)
    rows = {}
    for b in blocks:
        rows.setdefault(int((b.inner[1] - y0) // band), []).append(b)
    n = 1
    for k, r in enumerate(sorted(rows)):
        line = sorted(rows[r], key=lambda b: b.inner[0], reverse=(k % 2 == 1))
        for b in line:
            b.n = n
            n += 1


def inner_of(poly):
    return geom.inner_point(poly, divisions=16, fallback_to_vertex=False)


def build_districts(net, table):
    """table: the rows of tables/districts.json. Returns id -> dict(blocks, outline rings, row)."""
    explicit = set()
    g = net.graph
    # Edges that lie on hand-set ways must stay: they are what districts are made of.
    from network import chain_ids, vertex_grid
    grid = vertex_grid(g)
    import layout
    for wid, (cls, pts) in net.ways.items():
        if wid in layout.MERGEABLE:
            continue
        ids = chain_ids(g, pts, grid)
        for a, b in zip(ids, ids[1:]):
            explicit.add((a, b) if a < b else (b, a))
    by = {}
    for f in net.faces:
        if f.district:
            by.setdefault(f.district, []).append(f)
    out = {}
    for row in table:
        did = row["id"]
        faces = sorted(by.get(did, []), key=lambda f: (round(f.inner[1], 3), round(f.inner[0], 3)))
        if not faces:
            raise SystemExit("district %s has no land" % did)
        if row["blocks"]:
            blocks = merge_to_count(net, did, faces, row["blocks"], explicit)
            number_blocks(blocks)
            blocks.sort(key=lambda b: b.n)
        else:
            blocks = [Block(did, f.ring, g.pts, [f]) for f in faces]
            for b in blocks:
                b.inner = inner_of(b.poly)
        rings = union_rings([b.ring for b in blocks])
        outline = [[g.pts[i] for i in r] for r in rings]
        out[did] = {"row": row, "blocks": blocks, "outline": outline}
    return out
