#!/usr/bin/env python3
"""The Release program's figures, measured from outside in a real window on a private X display.

    python3 bench/app_figures.py [BUILD_DIR] [--runs N] [--rest SECONDS]     (default: build/release, 7, 10)

1. Start-up: process start to first frame, as each program logs it with QT_LOGGING_RULES
   "zelk2.startup.info=true", for zelk2 and for the reference program (an empty window drawing one line
   of Japanese), N runs each, alternating; medians and their ratio.
2. Peak memory: VmHWM after a tour at 480 x 800 of all 25 category lists, the residents' pages and the
   locate page, each opened from the hub, dragged once and returned from.
3. CPU at rest: user plus system time over SECONDS with a settled map, hub and list, and with the window
   unmapped (the background), as a share of one core.
"""

import argparse
import os
import re
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import journey as j  # noqa: E402
from harness import Desk, wait_until  # noqa: E402

STARTUP_LINE = re.compile(r"first frame after (\d+(?:\.\d+)?) ms")
STARTUP_LOGGING = {"QT_LOGGING_RULES": "zelk2.startup.info=true"}
# A store past the first start and away from the starts that prompt, so every start opens on the map.
SETTLED_STORE = {"startCounter": 3, "MsgBoxLanguage": 2}

COLUMNS = (62, 181, 300, 419)
FADE_SECONDS = 2.5

# The hub's buttons at each of its rests: the top, then one, two and three drags of 500 pixels up (the
# third ends at its bottom). Each stop is (name, place to press); lists are the directory's categories.
HUB_TOUR = [
    (
        0,
        [
            ("page: free wifi", (181, 307)),
            ("list: tourism", (300, 307)),
            ("list: historic sites", (419, 307)),
            ("list: wine", (62, 425)),
            ("page: event flyers", (181, 425)),
            ("page: clubs", (300, 425)),
        ],
    ),
    (
        1,
        [
            ("list: restaurants", (62, 437)),
            ("list: curry", (181, 437)),
            ("list: taverns", (300, 437)),
            ("list: bars", (419, 437)),
            ("list: women's selects", (62, 555)),
            ("list: ice cream", (181, 555)),
            ("list: noodles", (300, 555)),
            ("list: cafes", (419, 555)),
            ("list: delivery", (62, 673)),
            ("list: sushi", (181, 673)),
        ],
    ),
    (
        2,
        [
            ("list: hotels", (62, 367)),
            ("list: pensions", (181, 367)),
            ("list: rental cycles", (62, 562)),
            ("list: play", (181, 562)),
            ("list: hot springs", (300, 562)),
        ],
    ),
    (
        3,
        [
            ("list: public facilities", (62, 305)),
            ("list: hospitals", (181, 305)),
            ("list: dental clinics", (300, 305)),
            ("list: taxis", (419, 305)),
            ("list: banks", (62, 422)),
            ("list: shelters", (181, 422)),
            ("list: book stores", (300, 422)),
            ("page: locate", (419, 422)),
            ("page: newsletter", (62, 540)),
            ("page: rubbish calendar", (181, 540)),
            ("page: phone book", (300, 540)),
            ("page: relocation", (419, 540)),
        ],
    ),
]

# Pages whose whole content fits the screen, so that a drag leaves them as they were.
FITS_THE_SCREEN = {"page: locate"}


def find_reference(build_dir):
    for candidate in ("bench/zelk2_startup_reference", "zelk2_startup_reference"):
        path = os.path.join(build_dir, candidate)
        if os.access(path, os.X_OK):
            return path
    return None


def start_settled(desk, binary, args, env=None):
    desk.write_store(SETTLED_STORE)
    return desk.start_app(binary, args, env=env)


def startup_ms(desk, binary, args):
    app = start_settled(desk, binary, args, STARTUP_LOGGING)
    try:
        found = wait_until(lambda: STARTUP_LINE.search(app.output()), f"{binary} logs its first frame")
        return float(found.group(1))
    finally:
        app.stop()


def measure_startup(desk, build_dir, runs):
    zelk2 = os.path.join(build_dir, "zelk2")
    reference = find_reference(build_dir)
    if reference is None:
        return None
    programs = [(zelk2, []), (reference, [])]
    for binary, args in programs:  # one unmeasured start of each, so neither meets a cold disk cache
        startup_ms(desk, binary, args)
    times = {zelk2: [], reference: []}
    for run in range(runs):
        order = programs if run % 2 == 0 else programs[::-1]
        for binary, args in order:
            times[binary].append(startup_ms(desk, binary, args))
    return statistics.median(times[zelk2]), statistics.median(times[reference]), times[zelk2], times[reference]


def wait_for_map(desk, app):
    desk.wait_for_window(app)
    splash = desk.wait_for_screen(lambda s: s.share_of((0, 0, 0), j.WHOLE, 0) < 0.5, "a first frame")
    desk.wait_for_change(splash, j.WHOLE, "the splash goes", share=0.5, timeout=15)
    return desk.wait_settled(j.WHOLE, "the map settles", timeout=15)


def open_hub(desk):
    desk.click(*j.GUIDE_BUTTON)
    desk.wait_for_screen(j.hub_shown, "the guide hub opens")
    return desk.wait_settled(j.BELOW_BAR, "the hub settles")


def tour(desk, app):
    """Opens every stop of HUB_TOUR, drags it once and returns; returns the stops that did not move."""
    unmoved = []
    hub = open_hub(desk)
    rest = 0
    for drags, stops in HUB_TOUR:
        for _ in range(drags - rest):
            desk.drag(240, 700, 240, 200)
        rest = drags
        hub = desk.wait_settled(j.BELOW_BAR, "the hub settles")
        for name, at in stops:
            desk.click(*at)
            desk.wait_for_change(hub, j.BELOW_BAR, f"{name} opens", share=0.3)
            opened = desk.wait_settled(j.BELOW_BAR, f"{name} settles", timeout=15)
            # A press in the gap between two cards does not start a drag, so a second place is tried.
            for start_y in (560, 650):
                desk.drag(240, start_y, 240, start_y - 300)
                dragged = desk.wait_settled(j.BELOW_BAR, f"{name} settles after the drag", timeout=15)
                if dragged.changed_share(opened, j.BELOW_BAR) >= 0.05 or name in FITS_THE_SCREEN:
                    break
            else:
                unmoved.append(name)
            desk.click(*j.RETURN)
            desk.wait_for_screen(
                lambda s: s.changed_share(hub, j.BELOW_BAR) < 0.05, f"{name} returns to the hub", timeout=5
            )
    # The locate page's run, and its result box dismissed.
    desk.click(*(COLUMNS[3], 422))
    desk.wait_for_screen(lambda s: s.share_of(j.MARKER_ORANGE, (90, 185, 390, 240), 12) > 0.6, "locate")
    desk.click(*j.NAVI_START)
    desk.wait_for_screen(
        lambda s: s.share_of(j.WHITE, j.RESULT_BOX, 4) > 0.6 and s.share_of(j.PAPER, j.BOTTOM_STRIP, 8) < 0.2,
        "the locate run ends",
    )
    desk.click(*j.RESULT_BACKDROP)
    desk.wait_for_screen(lambda s: s.changed_share(hub, j.BELOW_BAR) < 0.05, "the result box goes")
    return unmoved


def cpu_share(app, seconds):
    """The share of one core the app used over `seconds`, in per cent."""
    ticks_per_second = os.sysconf("SC_CLK_TCK")
    before = app.cpu_ticks()
    started = time.monotonic()
    time.sleep(seconds)
    used = (app.cpu_ticks() - before) / ticks_per_second
    return 100.0 * used / (time.monotonic() - started)


def measure_rest(desk, app, seconds):
    figures = {}
    desk.click(*j.RETURN)  # from the hub, where the tour ended, to the map
    desk.wait_for_screen(j.map_shown, "the map shows")
    desk.wait_settled(j.WHOLE, "the map settles", timeout=15)
    figures["CPU at rest, map"] = cpu_share(app, seconds)

    # Whether frames stop in the background: the mark that a drag leaves under the finger fades out
    # over about three seconds of frames, once with the window shown and once with it unmapped.
    # Without a window manager a minimise request goes unanswered; unmapping is what a desktop does
    # to a minimised window.
    desk.drag(240, 400, 200, 350)
    figures["CPU while a map mark fades, shown"] = cpu_share(app, FADE_SECONDS)
    desk.wait_settled(j.MAP, "the mark has faded", timeout=15)
    desk.drag(240, 400, 280, 450)
    desk.x("xdotool", "windowunmap", "--sync", str(app.window))
    figures["CPU while a map mark fades, unmapped"] = cpu_share(app, FADE_SECONDS)
    desk.x("xdotool", "windowmap", "--sync", str(app.window))
    desk.wait_settled(j.MAP, "the map settles again", timeout=15)

    open_hub(desk)
    desk.wait_settled(j.WHOLE, "the hub settles")
    figures["CPU at rest, hub"] = cpu_share(app, seconds)
    desk.click(*j.HOSPITALS)  # the hub still rests at its bottom
    desk.wait_for_screen(j.page_shown, "the hospitals' list opens")
    desk.wait_settled(j.WHOLE, "the list settles", timeout=15)
    figures["CPU at rest, list"] = cpu_share(app, seconds)
    desk.x("xdotool", "windowunmap", "--sync", str(app.window))
    figures["CPU at rest, background (unmapped)"] = cpu_share(app, seconds)
    desk.x("xdotool", "windowmap", "--sync", str(app.window))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(REPO, "build", "release"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--rest", type=float, default=10.0, help="seconds of each CPU measurement")
    options = parser.parse_args()
    build_dir = os.path.abspath(options.build_dir)
    out = os.path.join(build_dir, "bench-figures")
    rows = []
    with Desk(out) as desk:
        startup = measure_startup(desk, build_dir, options.runs)
        if startup:
            zelk2_ms, reference_ms, zelk2_all, reference_all = startup
            rows.append(("start-up to first frame, zelk2 (median)", f"{zelk2_ms:.0f} ms", ""))
            rows.append(("start-up to first frame, reference (median)", f"{reference_ms:.0f} ms", ""))
            rows.append(("start-up ratio", f"{zelk2_ms / reference_ms:.2f}", "<= 4"))
        else:
            rows.append(("start-up", "reference program not built", ""))

        web = desk.serve(os.path.join(build_dir, "webspace"))
        app = start_settled(
            desk, os.path.join(build_dir, "zelk2"), ["--web-space", web.url, "--position", j.WALK]
        )
        wait_for_map(desk, app)
        unmoved = tour(desk, app)
        peak_kib = int(app.status()["VmHWM"].split()[0])
        rows.append(("peak memory after the tour (VmHWM)", f"{peak_kib / 1024:.1f} MiB", "<= 160 MiB"))
        rest = measure_rest(desk, app, options.rest)
        for name, share in rest.items():
            rows.append((name, f"{share:.2f} % of a core", "< 1 %" if "at rest" in name else ""))

    width = max(len(r[0]) for r in rows)
    print(f"{'figure'.ljust(width)}  {'value':>20}  target")
    for name, value, target in rows:
        print(f"{name.ljust(width)}  {value:>20}  {target}")
    if startup:
        print(f"start-up runs, zelk2: {', '.join(f'{t:.0f}' for t in zelk2_all)} ms")
        print(f"start-up runs, reference: {', '.join(f'{t:.0f}' for t in reference_all)} ms")
    if unmoved:
        print("stops that a drag did not move: " + ", ".join(unmoved))
    print(f"measured with: python3 bench/app_figures.py {options.build_dir} --runs {options.runs} --rest {options.rest:g}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
