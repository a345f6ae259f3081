"""Draws town.json as an SVG (and a PNG through ImageMagick's convert, when it is there) to look at.

    python3 tools/towngen/preview.py OUT.png [--lang ja|en|zhHant|zhHans] [--view x0,y0,x1,y1] [--scale S]
        [--sensors]

Label sizes follow the app's: place labels 10, river labels 18, district labels 24, label clips 12.
"""

import argparse
import html
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tool folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

FILL = {"ground": "#F2EFE6", "field": "#E8EBC9", "vineyard": "#DCE3B0", "wood": "#A9CF9B", "park": "#C9E2B3",
        "schoolground": "#E3D9C0", "block": "#E9E3D4", "water": "#A6CFE8", "sand": "#EDE3C4",
        "platform": "#C8C8C8", "bridge": "#FFFFFF", "building": "#D6CDBB", "house": "#DDD3C2",
        "landmarkbuilding": "#C9B79A"}
STROKE = {"river": "#A6CFE8", "rail": "#6B7480", "footpath": "#D8CFBE", "lane": "#FFFFFF", "street": "#FFFFFF",
          "mainroad": "#FBD98A", "vinerows": "#B9C48A"}


def pts(a):
    return " ".join("%.1f,%.1f" % (a[i], a[i + 1]) for i in range(0, len(a) - 1, 2))


def text(o, x, y, s, size, color="#333333", halo="#FFFFFF", weight="normal"):
    lines = s.split("<br>")
    for k, line in enumerate(lines):
        yy = y + size * 1.2 * k + size
        for stroke in (True, False):
            o.append('<text x="%.1f" y="%.1f" font-size="%g" text-anchor="middle" font-family="Noto Sans CJK JP" '
                     'font-weight="%s" %s>%s</text>' % (
                         x, yy, size, weight,
                         'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' % (halo, halo) if stroke else
                         'fill="%s"' % color, html.escape(line)))


def render(town, out, lang="ja", view=None, scale=0.3, sensors=False):
    x0, y0, x1, y1 = view or (town["extent"][0], town["extent"][1], town["extent"][0] + town["extent"][2],
                              town["extent"][1] + town["extent"][3])
    o = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="%g %g %g %g" width="%d" height="%d">' % (
        x0, y0, x1 - x0, y1 - y0, (x1 - x0) * scale, (y1 - y0) * scale)]
    for layer in town["picture"]:
        k = layer["kind"]
        if "rect" in layer:
            x, y, w, h = layer["rect"]
            o.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, FILL[k]))
        elif "polygons" in layer:
            for p in layer["polygons"]:
                o.append('<polygon points="%s" fill="%s"%s/>' % (
                    pts(p), FILL.get(k, "#f0f"),
                    ' stroke="#BFB39C" stroke-width="0.6"' if k in ("building", "house", "landmarkbuilding") else ' stroke="none"'))
        elif "lines" in layer:
            w = layer.get("width", 3)
            for ln in layer["lines"]:
                if k == "rail":
                    o.append('<polyline points="%s" fill="none" stroke="#6B7480" stroke-width="5"/>' % pts(ln))
                    o.append('<polyline points="%s" fill="none" stroke="#FFFFFF" stroke-width="2.4" '
                             'stroke-dasharray="10,10"/>' % pts(ln))
                else:
                    if k in ("street", "lane", "mainroad"):
                        o.append('<polyline points="%s" fill="none" stroke="#CDBFA6" stroke-width="%g" '
                                 'stroke-linejoin="round" stroke-linecap="round"/>' % (pts(ln), w + 1.6))
                    o.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round" '
                             'stroke-linecap="round"/>' % (pts(ln), STROKE.get(k, "#f0f"), w))
        elif "points" in layer:
            r = layer["radius"]
            p = layer["points"]
            for i in range(0, len(p) - 1, 2):
                o.append('<circle cx="%.1f" cy="%.1f" r="%g" fill="#8FBF80" fill-opacity="0.8"/>' % (p[i], p[i + 1], r))
    if sensors:
        for d in town["districts"]:
            for r in d["outline"]:
                o.append('<polygon points="%s" fill="none" stroke="#c00" stroke-width="2"/>' % pts(r))
            for b in d.get("blocks", []) + ([d["inner"]] if "inner" in d else []):
                o.append('<polygon points="%s" fill="none" stroke="#00c" stroke-width="0.8"/>' % pts(b["outline"]))
                if "n" in b:
                    c = b["outline"]
                    cx = sum(c[0::2]) / (len(c) / 2)
                    cy = sum(c[1::2]) / (len(c) / 2)
                    o.append('<text x="%.0f" y="%.0f" font-size="14" fill="#00c" text-anchor="middle">%d</text>' % (cx, cy, b["reports"]))
        for s in town["landmarkSensors"]:
            h = 18 if s["size"] == "small" else 45
            o.append('<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="#f0f" stroke-width="1.5"/>' % (
                s["x"] - h, s["y"] - h, 2 * h, 2 * h))
    for m in town["logoMarks"]:
        o.append('<circle cx="%g" cy="%g" r="9" fill="#ffffff" stroke="#C8502E" stroke-width="2.5"/>' % (m["x"], m["y"]))
    for w in town["wifi"]:
        o.append('<circle cx="%g" cy="%g" r="7" fill="#2F6DB0"/>' % (w["x"], w["y"]))
    for l in town["districtLabels"]:
        text(o, l["x"], l["y"], l[lang], 24, "#333333", "#FFEA97")
    for l in town["riverLabels"]:
        text(o, l["x"], l["y"], l[lang], 18, "#333333", "#DEFFFF")
    for l in town["placeLabels"]:
        text(o, l["x"], l["y"], l[lang], 10, "#333333", "#DEFFFF")
    for group in ("landmarkClips", "streetClips", "signClips"):
        for c in town[group]:
            text(o, c["x"], c["y"], c[lang], 12, "#22384A", "#FFFFFF", "bold")
    lg = town["legend"]
    o.append('<circle cx="%g" cy="%g" r="30" fill="#fff" stroke="#22384A" stroke-width="2"/>' % (lg["x"] + 40, lg["y"] + 40))
    o.append('</svg>')
    svg = out[:-4] + ".svg" if out.endswith(".png") else out
    with open(svg, "w", encoding="utf-8") as f:
        f.write("\n".join(o))
    if out.endswith(".png"):
        subprocess.run(["convert", svg, out], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--lang", default="ja")
    ap.add_argument("--view")
    ap.add_argument("--scale", type=float, default=0.3)
    ap.add_argument("--sensors", action="store_true")
    ap.add_argument("--town", default=os.path.join(ROOT, "data", "town", "town.json"))
    a = ap.parse_args()
    with open(a.town, encoding="utf-8") as f:
        town = json.load(f)
    view = tuple(float(v) for v in a.view.split(",")) if a.view else None
    render(town, a.out, a.lang, view, a.scale, a.sensors)


if __name__ == "__main__":
    sys.exit(main())
