#!/usr/bin/env python3
"""Writes the three rubbish calendars, gomi_a.svg, gomi_b.svg and gomi_c.svg, next to this script.

The areas share one layout and differ only in their collection weekdays, so the drawings are written from
the schedules below rather than kept in step by hand. Each area's title and districts are the ones the
app's rubbish page lists (data/info/rubbish.json), and every date and weekday comes from the calendar.
Run it after changing a schedule, the areas or the layout, and commit the SVGs: the build draws them
without Python.
"""
import calendar
import datetime
import json
import os
import re

YEAR, MONTH = 2027, 1
W = 1200
PAPER, INK, BAR, ACCENT = "#F4F0E6", "#22282E", "#22384A", "#F2A33A"
FONT = "Noto Sans CJK JP"
ICONS = "Material Icons"

# kind: (short label in the grid, legend name, what goes in it, colour, light tint, icon code point)
KINDS = {
    "burn": ("燃やす", "燃やすごみ", "生ごみ・紙くず・衣類・木の枝", "#C8553D", "#F7E1DA", 0xEF55),
    "noburn": ("燃やさない", "燃やさないごみ", "陶器・ガラス・金属・小型家電", "#3F6FA8", "#DEE7F3", 0xE872),
    "res": ("資源", "資源ごみ（びん・缶・ペットボトル）", "中をすすいでから", "#3E8A5A", "#DDEDE1", 0xE760),
    "paper": ("古紙", "古紙・段ボール", "ひもで十字にしばって", "#9A6B2F", "#F1E5D2", 0xEB81),
    "bulky": ("粗大（予約）", "粗大ごみ（予約制）", "前の週の金曜日までに電話で予約", "#8A4FA3", "#EDE2F2", 0xEFED),
}
REST = ("収集休み", "#8C8C8C", "#E4E2DC", 0xE615)

# Each area, in the order of rubbish.json: weekday (0 = Monday) -> kind for every week, or
# (kind, [nth weeks of the month]).
SCHEDULES = {
    "a": {0: "burn", 3: "burn", 1: "res", 2: ("noburn", [2, 4]), 4: ("paper", [1, 3]), 5: ("bulky", [4])},
    "b": {1: "burn", 4: "burn", 3: "res", 2: ("noburn", [1, 3]), 0: ("paper", [2, 4]), 5: ("bulky", [3])},
    "c": {2: "burn", 5: "burn", 4: "res", 0: ("noburn", [1, 3]), 3: ("paper", [2, 4]), 1: ("bulky", [4])},
}
NO_COLLECTION = {1, 2, 3}  # the New Year holidays
HOLIDAYS = {1, 11}  # 元日, 成人の日: shown red; collection goes ahead on 11th
WEEKDAYS = "月火水木金土日"  # Monday first, as datetime counts
DISTRICT_SIZE, DISTRICT_LINE = 26, 36
DISTRICT_WIDTH = 1112
# Kept short enough that the app, showing the picture at 0.4 about the screen centre, shows its head
# below the top bar.
CELL_H, LEGEND_ROW = 106, 48


def width_of(s, size):
    """About how wide a line of the district list is: full-width characters take the size, digits half."""
    return sum(size * (0.56 if ord(ch) < 0x2000 else 1.0) for ch in s)


def district_lines(html):
    """The area's district list as printed lines: the list's own lines, each wrapped after a separator so that
    no name is split across two lines."""
    out = []
    for line in html.split("<br>"):
        parts = re.split("(?<=[・、])", line)
        current = ""
        for part in parts:
            if current and width_of(current + part, DISTRICT_SIZE) > DISTRICT_WIDTH - 48:
                out.append(current)
                current = part
            else:
                current += part
        out.append(current)
    return out


def day_with_weekday(day):
    return f"{day}日（{WEEKDAYS[datetime.date(YEAR, MONTH, day).weekday()]}）"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill=INK, anchor="start", weight="normal", family=FONT):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}">{esc(s)}</text>\n')


def icon(x, y, code, size, fill):
    return (f'<text x="{x}" y="{y}" font-family="{ICONS}" font-size="{size}" fill="{fill}" '
            f'text-anchor="middle">&#x{code:x};</text>\n')


def kind_of(schedule, day):
    if day in NO_COLLECTION:
        return "rest"
    d = datetime.date(YEAR, MONTH, day)
    rule = schedule.get(d.weekday())
    if rule is None:
        return None
    if isinstance(rule, str):
        return rule
    kind, weeks = rule
    return kind if (day - 1) // 7 + 1 in weeks else None


def draw(title, districts, schedule):
    lines = district_lines(districts)
    box = 24 + DISTRICT_LINE * (len(lines) + 1)
    gy = 150 + 8 + 14 + box + 14
    first_col = (calendar.weekday(YEAR, MONTH, 1) + 1) % 7
    days = calendar.monthrange(YEAR, MONTH)[1]
    rows = (first_col + days + 6) // 7
    H = gy + 44 + rows * CELL_H + 8 + 62 + 5 * LEGEND_ROW + 4 + 140 + 24 + 70
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n',
           f'<rect width="{W}" height="{H}" fill="{PAPER}"/>\n']
    # Title band
    out.append(f'<rect width="{W}" height="150" fill="{BAR}"/>\n')
    out.append(f'<rect y="150" width="{W}" height="8" fill="{ACCENT}"/>\n')
    out.append(text(44, 96, f"ごみ収集日カレンダー　{title}", 58, "#FFFFFF", weight="bold"))
    out.append(f'<rect x="920" y="22" width="240" height="108" rx="14" fill="{PAPER}"/>\n')
    out.append(text(1040, 62, f"{YEAR}年", 32, BAR, "middle", "bold"))
    out.append(text(1040, 118, f"{MONTH}月", 54, BAR, "middle", "bold"))

    # The districts of the area, as the rubbish page lists them
    by = 172
    out.append(f'<rect x="44" y="{by}" width="{DISTRICT_WIDTH}" height="{box}" rx="12" fill="#FFFFFF" stroke="{BAR}" stroke-width="3"/>\n')
    out.append(text(68, by + 14 + DISTRICT_LINE - 8, "対象地区", DISTRICT_SIZE, BAR, weight="bold"))
    for i, line in enumerate(lines):
        y = by + 14 + DISTRICT_LINE * (i + 2) - 8
        out.append(f'<text class="districts" x="68" y="{y}" font-family="{FONT}" font-size="{DISTRICT_SIZE}" '
                   f'fill="{INK}">{esc(line)}</text>\n')

    # Weekday header, Sunday first
    gx, cw, ch = 40, 160, CELL_H
    names = ["日", "月", "火", "水", "木", "金", "土"]
    for i, n in enumerate(names):
        fill = "#B8402E" if i == 0 else "#2F5E9E" if i == 6 else BAR
        out.append(f'<rect x="{gx + i * cw}" y="{gy}" width="{cw}" height="44" fill="{fill}"/>\n')
        out.append(text(gx + i * cw + cw / 2, gy + 33, n, 30, "#FFFFFF", "middle", "bold"))
    top = gy + 44
    for r in range(rows):
        for c in range(7):
            x, y = gx + c * cw, top + r * ch
            day = r * 7 + c - first_col + 1
            inside = 1 <= day <= days
            kind = kind_of(schedule, day) if inside else None
            if kind == "rest":
                tint = REST[2]
            elif kind:
                tint = KINDS[kind][4]
            else:
                tint = "#FFFFFF" if inside else "#E9E5DA"
            if r == 0 and day < 1 and first_col >= 4:
                continue  # drawn as one box with the note below
            out.append(f'<rect x="{x}" y="{y}" width="{cw}" height="{ch}" fill="{tint}" stroke="#B9B2A2" stroke-width="2"/>\n')
            if not inside:
                continue
            red = c == 0 or day in HOLIDAYS
            num_fill = "#B8402E" if red else "#2F5E9E" if c == 6 else INK
            out.append(text(x + 12, y + 44, str(day), 40, num_fill, weight="bold"))
            if day in HOLIDAYS:
                out.append(text(x + 12 + (46 if day >= 10 else 24) + 4, y + 40, "祝", 22, "#B8402E"))
            if kind is None:
                continue
            if kind == "rest":
                label, colour, _, code = REST
            else:
                label, _, _, colour, _, code = KINDS[kind]
            out.append(icon(x + cw - 32, y + 44, code, 38, colour))
            out.append(f'<rect x="{x + 6}" y="{y + ch - 50}" width="{cw - 12}" height="44" rx="8" fill="{colour}"/>\n')
            size = 28 if len(label) <= 5 else 24
            out.append(text(x + cw / 2, y + ch - 18, label, size, "#FFFFFF", "middle", "bold"))

    if first_col >= 4:
        # The blank days before the 1st carry the New Year note.
        out.append(f'<rect x="{gx}" y="{top}" width="{first_col * cw}" height="{ch}" fill="#E9E5DA" stroke="#B9B2A2" stroke-width="2"/>\n')
        out.append(text(gx + first_col * cw / 2, top + 50, f"{MONTH}月{day_with_weekday(min(NO_COLLECTION))}〜{day_with_weekday(max(NO_COLLECTION))}は", 28, "#6A6458", "middle", "bold"))
        out.append(text(gx + first_col * cw / 2, top + 88, "年始のため収集を休みます", 28, "#6A6458", "middle", "bold"))

    # Legend
    ly = top + rows * ch + 8
    out.append(text(46, ly + 38, "ごみの種類", 32, BAR, weight="bold"))
    out.append(f'<rect x="44" y="{ly + 50}" width="1112" height="3" fill="{ACCENT}"/>\n')
    ly += 62
    for i, key in enumerate(["burn", "noburn", "res", "paper", "bulky"]):
        _, name, what, colour, tint, code = KINDS[key]
        y = ly + i * LEGEND_ROW
        out.append(f'<rect x="44" y="{y}" width="52" height="42" rx="8" fill="{colour}"/>\n')
        out.append(icon(70, y + 36, code, 34, "#FFFFFF"))
        out.append(text(112, y + 32, name, 30, INK, weight="bold"))
        out.append(text(1156, y + 32, what, 26, "#4A5058", "end"))

    # Rules
    ry = ly + 5 * LEGEND_ROW + 4
    out.append(f'<rect x="44" y="{ry}" width="1112" height="140" rx="12" fill="#FFFFFF" stroke="{BAR}" stroke-width="3"/>\n')
    rules = [
        "収集日の朝8:00までに、決められたごみステーションに出してください。",
        "市指定のごみ袋に、地区名とお名前を書いてください。",
        "祝日も通常どおり収集します。粗大ごみは予約した日に玄関先へ出してください。",
    ]
    for i, rule in enumerate(rules):
        y = ry + 44 + i * 40
        out.append(f'<circle cx="72" cy="{y - 10}" r="7" fill="{ACCENT}"/>\n')
        out.append(text(92, y, rule, 27))

    # Contact
    out.append(f'<rect y="{H - 70}" width="{W}" height="70" fill="{BAR}"/>\n')
    out.append(icon(68, H - 16, 0xE0CD, 42, ACCENT))
    out.append(text(100, H - 23, "お問い合わせ　灯谷原清掃センター", 32, "#FFFFFF", weight="bold"))
    out.append(text(1156, H - 23, "TEL 0100-00-5820（平日 8:30〜17:15）", 30, "#FFFFFF", "end"))
    out.append("</svg>\n")
    return "".join(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "data", "info", "rubbish.json"), encoding="utf-8") as f:
        areas = json.load(f)["areas"]
    for key, area in zip(SCHEDULES, areas, strict=True):
        with open(os.path.join(here, f"gomi_{key}.svg"), "w", encoding="utf-8") as f:
            f.write(draw(area["title"], area["districts"], SCHEDULES[key]))
