#!/usr/bin/env python3
"""Puts the directory's places on the map and checks the files.

For every entry that stands on a lot of data/town/town.json this fills in, from the lot:
  address  the district and block in each language, as the app's read-out names them, and the house number;
  marker   the lot's point, nudged inside its building (multiples of 0.05; whole numbers where the file asks);
  pan      the map position that brings the marker to rest a little below the middle of the screen, held
           inside the map's pan limits for a building near the map's edge;
  label    the map's own place label, where the map labels the lot.
It then checks every file and names the file and the entry of each fault. Standard library only; the same
files always give the same result.

  python3 tools/directory/place.py            # fill in and check every file of data/directory
  python3 tools/directory/place.py --check    # only check; exit 1 on a fault
"""

import hashlib
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DIRECTORY = os.path.join(ROOT, "data", "directory")
TOWN = os.path.join(ROOT, "data", "town", "town.json")
LANGS = ("ja", "en", "zhHant", "zhHans")
TOWN_NAME = {"ja": "灯谷原市", "en": "Hiyahara", "zhHant": "灯谷原市", "zhHans": "灯谷原市"}

# Where the marker may come to rest from the screen centre after a card's map button has moved the map.
PAN_WINDOW = {"entry": ((11, 33), (70, 115)), "history": ((-5, 29), (39, 118))}
# The map's view and the room it keeps under the top bar at its top limit; from these and the map's frame
# the map computes the limits of its pan. A pan at or past a limit springs back at the first touch and
# shows blank paper along that edge, so a map position stays strictly between them.
VIEW = (480, 800)
TOP_ROOM = 60
# The open map on the screen between the top bar and the bottom bar, in stage units, and how far the
# marker's pin stands above its point: a map position held back by a limit still shows the whole pin there.
OPEN_MAP = (64, 737)
PIN_HEIGHT = 36
NUDGE = 2.0  # at most this far from the lot's point, inside its building

# Which kinds of lot suit each category.
LOT_KINDS = {
    "listRestaurantClass": {"shop"}, "listCurryClass": {"shop"}, "listTavernClass": {"shop"},
    "listDrinkClass": {"shop"}, "listGirlsSelectClass": {"shop"}, "listIceCrearmClass": {"shop"},
    "listNoodleClass": {"shop"}, "listCoffeeClass": {"shop"}, "listDeliveryClass": {"shop"},
    "listSushiClass": {"shop"}, "listHotelClass": {"hotel"}, "listPensionClass": {"hotel", "house", "farm"},
    "listRentalClass": {"shop", "office"}, "listActivityClass": {"hall", "park", "farm", "shop", "winery"},
    "listSpaClass": {"bath", "hotel"}, "listPublicClass": {"hall", "office"},
    "listHosClass": {"clinic"}, "listDentalClass": {"clinic"}, "listTaxiClass": {"office"},
    "listBankClass": {"office"}, "listShelterClass": {"hall", "park"}, "listBooksClass": {"shop"},
    "listHistoryClass": {"temple", "shrine", "hall", "park", "shop", "house", "farm"},
    "listTourismClass": {"temple", "shrine", "hall", "park", "shop", "farm", "winery", "bath"},
}

# Categories whose Chinese address is one text for both scripts, in Traditional characters; every other
# category writes its Simplified address in Simplified characters.
SHARED_CHINESE_ADDRESS = {
    "listBankClass", "listDrinkClass", "listBooksClass", "listCoffeeClass", "listCurryClass",
    "listDeliveryClass", "listDentalClass", "listGirlsSelectClass", "listHosClass",
}

PHONE = re.compile(r"^(Tel  ?)?(0\d{3}-00-\d{4}|0[789]0-0000-\d{4})$")
PHOTO = re.compile(r"^[A-Za-z0-9_-]+\.jpg$")
FIELDS = {
    "entry": ("name", "description", "address", "label"),
    "history": ("name", "description", "address", "label"),
    "wine": ("name", "description", "type", "capacity1", "capacity2", "price1", "price2"),
}
PHOTO_COUNT = {"entry": 2, "history": 3, "wine": 2}


def stable(*parts):
    """A number in [0, 1) that depends only on the parts."""
    h = hashlib.sha256("/".join(str(p) for p in parts).encode()).digest()
    return int.from_bytes(h[:8], "big") / 2.0 ** 64


def step(v, whole):
    return float(round(v)) if whole else round(round(v * 20) / 20, 2)


class Town:
    def __init__(self):
        with open(TOWN, encoding="utf-8") as f:
            t = json.load(f)
        self.lots = {l["id"]: l for l in t["lots"]}
        self.districts = {d["sensor"]: d for d in t["districts"]}
        self.labels = {p["id"]: p for p in t["placeLabels"]}
        self.frame = t["frame"]

    def pan_limits(self):
        """The map's pan limits, (low, high) on x and on y, from the size of its frame."""
        w, h = self.frame[2], self.frame[3]
        x = int(-(w - VIEW[0]) / 2), int((w - VIEW[0]) / 2)
        y = int(-(h - VIEW[1]) / 2), int((h - VIEW[1]) / 2 + TOP_ROOM)
        return x, y

    def district_names(self, lot):
        d = self.districts[lot["district"]]
        return {"ja": d["ja"].strip().strip("\u3000"), "en": d["en"].strip(),
                "zhHant": d["zh"].strip().strip("\u3000"), "zhHans": d["zhHans"].strip().strip("\u3000")}

    def block_number(self, lot):
        """The block number that the read-out gives inside the lot's block, or None."""
        d = self.districts[lot["district"]]
        if d["kind"] != "numbered" or lot["block"] is None:
            return None
        for b in d["blocks"]:
            if b["n"] == lot["block"]:
                return b["reports"]
        return None


def address(town, lot, house, form, shared_chinese):
    names = town.district_names(lot)
    if shared_chinese:
        names["zhHans"] = names["zhHant"]
    block = town.block_number(lot)
    out = {}
    for lang in LANGS:
        d = names[lang]
        if form == "district":
            out[lang] = "%s, %s" % (d, TOWN_NAME[lang]) if lang == "en" else TOWN_NAME[lang] + d
        elif block is not None:
            out[lang] = ("%d-%d %s, %s" % (block, house, d, TOWN_NAME[lang]) if lang == "en"
                         else "%s%s%d-%d" % (TOWN_NAME[lang], d, block, house))
        else:
            out[lang] = ("%d %s, %s" % (house, d, TOWN_NAME[lang]) if lang == "en"
                         else "%s%s%d番地" % (TOWN_NAME[lang], d, house))
    return out


def fill(path, data, town):
    kind = data["records"]
    if kind == "wine":
        return
    whole = data.get("positions") == "whole"
    fraction = data.get("positions") == "fraction"
    window = PAN_WINDOW["history" if kind == "history" else "entry"]
    entries = data["entries"]
    for n, e in enumerate(entries, 1):
        lot_id = e.get("lot")
        if lot_id is None:
            e["marker"], e["pan"] = [0, 0], [0, 0]
            continue
        lot = town.lots[lot_id]
        if "nudge" in e:
            dx, dy = e["nudge"]
        else:
            dx = (stable(lot_id, "x") * 2 - 1) * NUDGE
            dy = (stable(lot_id, "y") * 2 - 1) * NUDGE
        mx, my = step(lot["x"] + dx, whole), step(lot["y"] + dy, whole)
        if fraction:
            # Every coordinate of the category carries a fraction.
            mx = mx if mx != round(mx) else mx + 0.35
            my = my if my != round(my) else my - 0.45
        e["marker"] = [mx, my]
        ox = window[0][0] + stable(lot_id, "ox") * (window[0][1] - window[0][0])
        oy = window[1][0] + stable(lot_id, "oy") * (window[1][1] - window[1][0])
        # Near the map's edge the usual rest would take the pan past a limit: the pan then stops one unit
        # inside it and the marker rests off centre, towards that edge.
        e["pan"] = [min(max(round(-m + o), low + 1), high - 1)
                    for m, o, (low, high) in zip((mx, my), (ox, oy), town.pan_limits())]
        e["address"] = address(town, lot, e.get("house", 1), e.get("addressForm", "full"),
                               data["provider"] in SHARED_CHINESE_ADDRESS) \
            if not (kind == "history" and e.get("noAddress")) else {l: "" for l in LANGS}
        if lot.get("label"):
            e["label"] = {l: town.labels[lot["label"]][l] for l in LANGS}
    for e in entries:
        if "sharePanWith" in e:
            e["pan"] = list(entries[e["sharePanWith"] - 1]["pan"])


def check(path, data, town, faults):
    name = os.path.basename(path)

    def fault(n, text):
        faults.append("%s: %s%s" % (name, "entry %d: " % n if n else "", text))

    for key in ("provider", "operation", "records", "title", "entries"):
        if key not in data:
            fault(0, "no '%s'" % key)
            return
    kind = data["records"]
    if kind not in FIELDS:
        fault(0, "records is '%s', not entry, history or wine" % kind)
        return
    for lang in LANGS:
        if not isinstance(data["title"].get(lang), str) or not data["title"][lang]:
            fault(0, "no title in %s" % lang)
    photos = {}
    for n, e in enumerate(data["entries"], 1):
        for field in FIELDS[kind]:
            texts = e.get(field)
            if not isinstance(texts, dict):
                fault(n, "no %s" % field)
                continue
            for lang in LANGS:
                if not isinstance(texts.get(lang), str):
                    fault(n, "no %s in %s" % (field, lang))
            if field == "name" and any(not texts.get(l) for l in LANGS):
                fault(n, "an empty name")
            if field == "label" and any(texts.get(l, "").lower().count("<br>") > 1 for l in LANGS):
                fault(n, "a marker label of more than two lines")
        shots = e.get("photos")
        if not isinstance(shots, list) or len(shots) != PHOTO_COUNT[kind]:
            fault(n, "needs %d photos" % PHOTO_COUNT[kind])
        else:
            for p in shots:
                if not isinstance(p, str) or not PHOTO.match(p):
                    fault(n, "photo '%s' is not a plain .jpg file name" % p)
                elif p != "coming_img.jpg":
                    if p in photos:
                        fault(n, "photo %s also serves entry %d" % (p, photos[p]))
                    photos[p] = n
        if kind == "entry":
            phone, dial = e.get("phone"), e.get("dial")
            if not isinstance(phone, str) or (phone and not PHONE.match(phone)):
                fault(n, "phone '%s' is not 'Tel 0100-00-1234', '0100-00-1234', a mobile number or empty" % phone)
            if not isinstance(dial, str) or not re.fullmatch(r"tel:\d{10,11}", dial):
                fault(n, "dial link '%s' is not tel: and ten or eleven digits" % dial)
            elif phone and dial[4:] != re.sub(r"\D", "", phone):
                fault(n, "dials %s but shows %s" % (dial, phone))
        if kind != "wine":
            lot_id = e.get("lot", "missing")
            if lot_id == "missing":
                fault(n, "no lot (null for a place outside the map)")
            elif lot_id is not None:
                lot = town.lots.get(lot_id)
                if lot is None:
                    fault(n, "lot %s is not on the map" % lot_id)
                elif lot["kind"] not in LOT_KINDS.get(data["provider"], {lot["kind"]}):
                    fault(n, "lot %s is a %s lot" % (lot_id, lot["kind"]))
                elif lot["district"] is None:
                    fault(n, "lot %s lies in no district" % lot_id)
            if kind == "entry" and data["provider"] in SHARED_CHINESE_ADDRESS and isinstance(e.get("address"), dict) \
                    and e["address"].get("zhHant") != e["address"].get("zhHans"):
                fault(n, "the Chinese address is not one text for both scripts")
            placed = True
            for key in ("marker", "pan"):
                v = e.get(key)
                if not (isinstance(v, list) and len(v) == 2 and all(isinstance(c, (int, float)) for c in v)):
                    fault(n, "no %s (run place.py)" % key)
                    placed = False
            if placed and lot_id is not None:
                check_view(e["marker"], e["pan"], town, lambda text: fault(n, text))


def check_view(marker, pan, town, fault):
    """The map button's view: the pan inside its limits and the marker's pin on the open map."""
    for axis, v, (low, high) in zip("xy", pan, town.pan_limits()):
        if not low < v < high:
            fault("the map position's %s %g is not between the limits %d and %d" % (axis, v, low, high))
    x, y = VIEW[0] / 2 + marker[0] + pan[0], VIEW[1] / 2 + marker[1] + pan[1]
    if not (0 <= x <= VIEW[0] and OPEN_MAP[0] <= y - PIN_HEIGHT and y <= OPEN_MAP[1]):
        fault("the marker rests at (%g, %g) on the screen, not on the open map" % (x, y))


def check_addresses(faults):
    """Two buildings never share an address: the house number tells neighbours in a block apart."""
    seen = {}
    for file in sorted(os.listdir(DIRECTORY)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(DIRECTORY, file), encoding="utf-8") as f:
            data = json.load(f)
        for n, e in enumerate(data.get("entries", []), 1):
            lot = e.get("lot")
            address = (e.get("address") or {}).get("ja")
            if not lot or not address:
                continue
            prior = seen.setdefault(address, (lot, file, n))
            if prior[0] != lot:
                faults.append("%s: entry %d: %s is also the address of %s entry %d on another building"
                              % (file, n, address, prior[1], prior[2]))


def main():
    only_check = "--check" in sys.argv[1:]
    town = Town()
    faults = []
    for file in sorted(os.listdir(DIRECTORY)):
        if not file.endswith(".json"):
            continue
        path = os.path.join(DIRECTORY, file)
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as err:
            faults.append("%s: %s" % (file, err))
            continue
        if not only_check:
            try:
                fill(path, data, town)
            except (KeyError, TypeError, IndexError) as err:
                faults.append("%s: cannot place an entry: %r" % (file, err))
                continue
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f, ensure_ascii=False, indent=1)
                f.write("\n")
        check(path, data, town, faults)
    check_addresses(faults)
    for line in faults:
        print(line)
    if faults:
        sys.exit(1)
    print("the directory holds together")


if __name__ == "__main__":
    main()
