#!/usr/bin/env python3
"""One visitor's journey through the Release program in a real window.

    python3 tests/e2e/journey.py [BUILD_DIR]      (default: build/release)

The program runs under a private X server with its web space served over HTTP on loopback, the sample
walk replayed as its position, and a stand-in for the desktop's address handler. Real pointer events
choose a language, drag and zoom the map, open a list from the guide hub, dial, mark a place, locate,
read the newsletter, and quit; a second start must find the language kept. What is checked is what can
be seen from outside: the web server's log, the addresses handed to the desktop, the store and the
screen. On a failure the last screenshot and the logs are kept in a folder under BUILD_DIR/e2e, which the output names.
"""

import os
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Desk, wait_until  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WALK = os.path.join(REPO, "samples", "town-centre-walk.nmea")

# Colours of the app's own art.
PROMPT_HEADER = (0xFA, 0xDF, 0xB4)
PAPER = (0xF4, 0xF0, 0xE6)  # the hub's and the pages' background
BAR = (0x22, 0x38, 0x4A)  # the top and bottom bars
POSITION_BLUE = (0x2F, 0x6D, 0xB0)
MARKER_ORANGE = (0xF2, 0xA3, 0x3A)
WHITE = (0xFF, 0xFF, 0xFF)
TITLE_SLATE = (0x4E, 0x64, 0x72)  # the title strip of a list or a page

# Regions, as (left, top, right, bottom).
WHOLE = (0, 0, 480, 800)
TOP_LINE = (100, 10, 380, 55)  # the address line's text
MAP = (0, 70, 480, 730)
PROMPT_TITLE = (45, 220, 435, 278)  # a gradient from pale to deeper cream
PROMPT_BODY_TOP = (45, 286, 435, 298)
GUIDE_LABEL = (180, 745, 290, 790)
BELOW_BAR = (0, 70, 480, 800)
CARD_TOP = (0, 260, 480, 740)
NEAR_STATION = (190, 400, 310, 520)  # where the walker stands once the map has glided there
MAP_CENTRE = (200, 420, 310, 510)  # where a marked place stands
RESULT_BOX = (40, 310, 440, 490)
BOTTOM_STRIP = (0, 700, 480, 800)
TITLE_STRIP = (200, 85, 480, 135)

# Places to press, found on screenshots of a 480 x 800 window.
ENGLISH = (240, 405)
GUIDE_BUTTON = (234, 766)
RETURN = (64, 32)
HOSPITALS = (181, 305)  # the hub dragged to its end
NAVIGATION = (419, 422)
NEWSLETTER = (62, 540)
PHONE_BADGE = (39, 544)  # of the first card
MAP_BADGE = (112, 544)
NAVI_START = (240, 212)
RESULT_BACKDROP = (240, 700)

HUB_DRAGS = 3


def has_prompt(image):
    return (
        image.share_of(PROMPT_HEADER, PROMPT_TITLE, 24) > 0.5
        and image.share_of(WHITE, PROMPT_BODY_TOP, 4) > 0.9
    )


def hub_shown(image):
    return image.share_of(PAPER, BELOW_BAR, 8) > 0.3 and image.share_of(BAR, (0, 740, 480, 800), 8) < 0.1


def page_shown(image):
    return image.share_of(TITLE_SLATE, TITLE_STRIP, 8) > 0.9


def map_shown(image):
    return image.share_of(BAR, (0, 0, 480, 60), 8) > 0.8 and image.share_of(BAR, (0, 740, 170, 800), 8) > 0.3


def blue_dot(image, box):
    return image.share_of(POSITION_BLUE, box, 12) * (box[2] - box[0]) * (box[3] - box[1])


def orange_pin(image, box):
    return image.share_of(MARKER_ORANGE, box, 12) * (box[2] - box[0]) * (box[3] - box[1])


class Journey:
    def __init__(self, desk, build_dir):
        self.desk = desk
        self.binary = os.path.join(build_dir, "zelk2")
        self.web = desk.serve(os.path.join(build_dir, "webspace"))
        self.app = None
        self.labels = {}

    def start(self):
        app = self.desk.start_app(self.binary, ["--web-space", self.web.url, "--position", WALK])
        window = self.desk.wait_for_window(app)
        self.app = app
        geometry = self.desk.window_geometry(window)
        assert geometry == (0, 0, 480, 800), f"the window stands at {geometry}, not over the whole screen"
        # The splash stands over everything for its five seconds, then the screen beneath shows.
        splash = self.desk.wait_for_screen(lambda s: s.share_of((0, 0, 0), WHOLE, 0) < 0.5, "a first frame")
        self.desk.wait_for_change(splash, WHOLE, "the splash goes", share=0.5, timeout=15)
        self.wait_until_requested("var_date.xml")

    def wait_until_requested(self, fragment):
        return wait_until(lambda: self.web.requested(fragment), f"{fragment} is requested")

    def wait_until_store(self, expected):
        def holds():
            store = self.desk.read_store()
            return all(store.get(k) == v for k, v in expected.items())

        wait_until(holds, f"the store holds {expected}")

    # -- the steps, in order; each leaves the app where the next one begins

    def choose_language(self):
        self.start()
        shot = self.desk.wait_for_screen(has_prompt, "the first start asks for a language")
        self.labels["ja"] = shot.crop(GUIDE_LABEL)
        self.desk.click(*ENGLISH)
        self.desk.wait_for_screen(lambda s: not has_prompt(s), "the language box closes")
        self.wait_until_store({"MsgBoxLanguage": "2", "startCounter": "1"})
        shot = self.desk.wait_for_screen(
            lambda s: s.crop(GUIDE_LABEL).changed_share(self.labels["ja"]) > 0.05,
            "the guide button is written in English",
        )
        self.labels["en"] = self.desk.wait_settled(GUIDE_LABEL).crop(GUIDE_LABEL)

    def start_up_locate(self):
        self.desk.wait_for_screen(
            lambda s: blue_dot(s, NEAR_STATION) > 60, "the walker's marker shows near the station"
        )

    def drag_and_zoom_map(self):
        before = self.desk.wait_settled(MAP, "the map settles")
        self.desk.drag(240, 400, 150, 300)
        dragged = self.desk.wait_settled(MAP, "the dragged map settles")
        assert dragged.changed_share(before, MAP) > 0.3, "a drag does not move the map"
        assert dragged.changed_share(before, TOP_LINE) > 0.02, "the address line does not name the place"
        self.desk.wheel(240, 400, 3)
        zoomed = self.desk.wait_settled(MAP, "the zoomed map settles")
        assert zoomed.changed_share(dragged, MAP) > 0.3, "the wheel does not zoom the map"

    def open_list(self):
        self.desk.click(*GUIDE_BUTTON)
        shot = self.desk.wait_for_screen(hub_shown, "the guide hub opens")
        # Three slow drags take the hub to its end, where the residents' buttons stand.
        for drag in range(HUB_DRAGS):
            self.desk.drag(240, 700, 240, 200)
            moved = self.desk.wait_settled(BELOW_BAR, "the hub settles")
            if drag == 0:
                assert moved.changed_share(shot, BELOW_BAR) > 0.1, "a drag does not scroll the hub"
        before = len(self.web.requests())
        self.desk.click(*HOSPITALS)
        wait_until(
            lambda: any("/img/hos" in path for _, path, code in self.web.requests()[before:] if code == 200),
            "the hospitals' photos are requested",
        )
        self.desk.wait_for_screen(page_shown, "the hospitals' list opens")
        self.desk.wait_settled(CARD_TOP, "the hospitals' list settles")

    def dial(self):
        self.desk.click(*PHONE_BADGE)
        address = wait_until(
            lambda: next((a for a in self.desk.opened() if a.startswith("tel:")), None),
            "a tel: address reaches the desktop",
        )
        assert address[len("tel:") :].isdigit(), f"the dialled address {address!r} is not a plain number"

    def mark_place(self):
        self.desk.click(*MAP_BADGE)
        self.desk.wait_for_screen(
            lambda s: map_shown(s) and orange_pin(s, MAP_CENTRE) > 100, "the map shows the place's marker"
        )
        shot = self.desk.wait_settled(MAP, "the marked map settles")
        assert blue_dot(shot, NEAR_STATION) < 20, "the map did not move away from the walker"

    def locate(self):
        # The list that marked the place is still open in the hub, and shows again with it.
        self.desk.click(*GUIDE_BUTTON)
        self.desk.wait_for_screen(page_shown, "the guide hub opens again on the list")
        self.desk.click(*RETURN)
        self.desk.wait_for_screen(lambda s: hub_shown(s) and not page_shown(s), "the list closes to the hub")
        self.desk.click(*NAVIGATION)
        self.desk.wait_for_screen(
            lambda s: s.share_of(MARKER_ORANGE, (90, 185, 390, 240), 12) > 0.6, "the locate page opens"
        )
        self.desk.click(*NAVI_START)
        # The result box stands on a backdrop that dims the screen; the page's own white card does not.
        self.desk.wait_for_screen(
            lambda s: s.share_of(WHITE, RESULT_BOX, 4) > 0.6 and s.share_of(PAPER, BOTTOM_STRIP, 8) < 0.2,
            "the run ends in a result box",
        )
        self.desk.click(*RESULT_BACKDROP)
        self.desk.wait_for_screen(
            lambda s: s.share_of(WHITE, RESULT_BOX, 4) < 0.2, "the result box goes"
        )
        self.desk.click(*RETURN)
        self.desk.wait_for_screen(
            lambda s: map_shown(s) and blue_dot(s, NEAR_STATION) > 60, "the map shows the walker again"
        )

    def read_newsletter(self):
        self.desk.click(*GUIDE_BUTTON)
        hub = self.desk.wait_for_screen(hub_shown, "the guide hub opens a third time")
        self.desk.click(*NEWSLETTER)
        self.wait_until_requested(".pdf")
        self.desk.wait_for_change(hub, BELOW_BAR, "the newsletter's page shows", share=0.5)
        self.desk.click(*RETURN)
        self.desk.wait_for_screen(hub_shown, "the newsletter closes to the hub")

    def restart_keeps_language(self):
        self.app.stop()
        self.start()
        shot = self.desk.wait_settled(WHOLE, "the second start settles")
        assert not has_prompt(shot), "the second start asks for a language again"
        store = self.desk.read_store()
        assert store.get("MsgBoxLanguage") == "2", f"the stored language is {store.get('MsgBoxLanguage')}"
        assert store.get("startCounter") == "2", f"the start counter is {store.get('startCounter')}"
        label = shot.crop(GUIDE_LABEL)
        assert label.changed_share(self.labels["en"]) < 0.02, "the guide button is not in English"
        assert label.changed_share(self.labels["ja"]) > 0.05, "the guide button is still in Japanese"
        assert self.app.alive(), "the app exited"

    STEPS = [
        choose_language,
        start_up_locate,
        drag_and_zoom_map,
        open_list,
        dial,
        mark_place,
        locate,
        read_newsletter,
        restart_keeps_language,
    ]


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "release"))
    out = os.path.join(build_dir, "e2e")
    os.makedirs(out, exist_ok=True)
    # A folder of its own, so that two runs in one build tree do not meet.
    workdir = tempfile.mkdtemp(prefix="journey-", dir=out)
    started = time.monotonic()
    passed = 0
    failed = 0
    with Desk(workdir) as desk:
        journey = Journey(desk, build_dir)
        for step in Journey.STEPS:
            name = step.__name__.replace("_", " ")
            try:
                step(journey)
            except Exception as error:  # noqa: BLE001 - every failure is reported the same way
                failed += 1
                evidence = desk.save_evidence(os.path.join(workdir, "failure"))
                print(f"journey: FAILED at '{name}': {error}", flush=True)
                if not isinstance(error, AssertionError):
                    traceback.print_exc(file=sys.stdout)
                print(f"journey: the last screenshot and the logs are in {evidence}", flush=True)
                break
            passed += 1
            print(f"journey: ok   {name}  ({time.monotonic() - started:.1f} s)", flush=True)
    if not failed:
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"journey: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
