"""Drives the real program in a real window: a private X server, a static web server on loopback, a
stand-in for the desktop's address handler, real pointer events, screenshots and waiting on conditions.

Standard library only. The journey and the figures script both build on it:

    with Desk(workdir) as desk:
        web = desk.serve(webspace)
        app = desk.start_app(binary, ["--web-space", web.url])
        desk.wait_for_window(app)
        desk.click(234, 766)
        desk.wait_until(lambda: web.requested("var_date.xml"), "the settings file is requested")
"""

import contextlib
import functools
import http.server
import os
import select
import shutil
import struct
import subprocess
import threading
import time
import zlib

# The window opens at the design size; with no window manager it stands at the screen's origin.
SCREEN_WIDTH = 480
SCREEN_HEIGHT = 800

POLL_INTERVAL = 0.05
DEFAULT_TIMEOUT = 10.0


# Longer than one of the app's frames (30 per second), which merge the pointer's moves between them.
FRAME_GAP = 0.08


def _sign(value):
    return (value > 0) - (value < 0)


class WaitTimeout(AssertionError):
    """A condition that was waited on did not come true in time."""


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls `condition` until it returns something truthy, and returns that; raises WaitTimeout naming
    `what` once `timeout` seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting until {what}")
        time.sleep(interval)


class Image:
    """A screenshot as packed 8-bit RGB rows."""

    def __init__(self, width, height, rgb):
        assert len(rgb) == width * height * 3, "a screenshot of unexpected size"
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i : i + 3])

    def _rows(self, box):
        x0, y0, x1, y1 = self._clip(box)
        for y in range(y0, y1):
            start = (y * self.width + x0) * 3
            yield self.rgb[start : start + (x1 - x0) * 3]

    def _clip(self, box):
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        return max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1)

    def crop(self, box):
        x0, y0, x1, y1 = self._clip(box)
        return Image(x1 - x0, y1 - y0, b"".join(self._rows(box)))

    def mean(self, box=None):
        """The mean colour of a region, as three floats."""
        sums = [0, 0, 0]
        count = 0
        for row in self._rows(box):
            for c in range(3):
                sums[c] += sum(row[c::3])
            count += len(row) // 3
        return tuple(s / max(1, count) for s in sums)

    def share_of(self, colour, box=None, tolerance=24):
        """The share of a region's pixels within `tolerance` of `colour` in each channel."""
        r0, g0, b0 = colour
        hits = 0
        count = 0
        for row in self._rows(box):
            for i in range(0, len(row), 3):
                if (
                    abs(row[i] - r0) <= tolerance
                    and abs(row[i + 1] - g0) <= tolerance
                    and abs(row[i + 2] - b0) <= tolerance
                ):
                    hits += 1
            count += len(row) // 3
        return hits / max(1, count)

    def changed_share(self, other, box=None, tolerance=24):
        """The share of a region's pixels that differ from `other` by more than `tolerance` in a
        channel."""
        assert (self.width, self.height) == (other.width, other.height)
        changed = 0
        count = 0
        for mine, theirs in zip(self._rows(box), other._rows(box)):
            if mine == theirs:
                count += len(mine) // 3
                continue
            for i in range(0, len(mine), 3):
                if (
                    abs(mine[i] - theirs[i]) > tolerance
                    or abs(mine[i + 1] - theirs[i + 1]) > tolerance
                    or abs(mine[i + 2] - theirs[i + 2]) > tolerance
                ):
                    changed += 1
            count += len(mine) // 3
        return changed / max(1, count)

    def save_png(self, path):
        raw = b"".join(b"\x00" + row for row in self._rows(None))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header))
            f.write(chunk(b"IDAT", zlib.compress(raw, 3)))
            f.write(chunk(b"IEND", b""))


class _LoggingHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def log_request(self, code="-", size="-"):
        self.server.note(self.command, self.path, code)


class WebServer:
    """A static web server on loopback, on a port the system picks, that keeps a log of its requests."""

    def __init__(self, root, log_path):
        handler = functools.partial(_LoggingHandler, directory=str(root))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.daemon_threads = True
        self._server.note = self._note
        self._lock = threading.Lock()
        self._requests = []
        self._log = open(log_path, "w", encoding="utf-8")
        self.port = self._server.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def _note(self, method, path, code):
        with self._lock:
            self._requests.append((method, path, int(code) if str(code).isdigit() else code))
            self._log.write(f"{time.monotonic():.3f} {method} {path} {code}\n")
            self._log.flush()

    def requests(self):
        with self._lock:
            return list(self._requests)

    def requested(self, fragment, status=200):
        """The requests so far whose path holds `fragment` and that were answered with `status`."""
        return [r for r in self.requests() if fragment in r[1] and r[2] == status]

    def close(self):
        self._server.shutdown()
        self._server.server_close()
        self._log.close()


class App:
    """The program under test, started with its output kept in files."""

    def __init__(self, args, env, log_path):
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            args, env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT
        )
        self.pid = self.process.pid
        self.window = None

    def alive(self):
        return self.process.poll() is None

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def status(self):
        """The process's /proc status as a dict of its fields."""
        fields = {}
        with open(f"/proc/{self.pid}/status", encoding="utf-8") as f:
            for line in f:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        return fields

    def cpu_ticks(self):
        """User plus system time so far, in clock ticks."""
        with open(f"/proc/{self.pid}/stat", encoding="utf-8") as f:
            after_name = f.read().rpartition(")")[2].split()
        return int(after_name[11]) + int(after_name[12])

    def stop(self, timeout=5):
        """Ends the program as a window manager's close would not be available here: by SIGTERM, then
        SIGKILL. Returns its exit status."""
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()
        return self.process.returncode


class Desk:
    """A private X display with everything the program meets on a desktop. Use it as a context manager;
    everything it started ends when it closes."""

    def __init__(self, workdir, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        self.workdir = os.path.abspath(workdir)
        shutil.rmtree(self.workdir, ignore_errors=True)
        os.makedirs(self.workdir)
        self.width = width
        self.height = height
        self.config_home = os.path.join(self.workdir, "config")
        os.makedirs(self.config_home)
        self.opened_log = os.path.join(self.workdir, "opened.log")
        self._bin = os.path.join(self.workdir, "bin")
        self._apps = []
        self._servers = []
        self._xvfb = None
        self.display = None
        self.last_shot = None
        self._write_opener_stand_in()

    def __enter__(self):
        self._start_display()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for app in self._apps:
            app.stop()
        for server in self._servers:
            server.close()
        if self._xvfb and self._xvfb.poll() is None:
            self._xvfb.terminate()
            try:
                self._xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
                self._xvfb.wait()

    # -- the surroundings

    def _write_opener_stand_in(self):
        # Qt hands addresses it cannot open itself to xdg-open, found through PATH.
        os.makedirs(self._bin)
        script = os.path.join(self._bin, "xdg-open")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened_log}"\n')
        os.chmod(script, 0o755)
        open(self.opened_log, "w").close()

    def opened(self):
        """The addresses handed to the desktop so far, in order."""
        with open(self.opened_log, encoding="utf-8") as f:
            return [line.rstrip("\n") for line in f if line.strip()]

    def _start_display(self):
        # -displayfd makes the server pick a free display number and write it to the pipe when ready.
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        self._xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                f"{self.width}x{self.height}x24",
                "-nolisten",
                "tcp",
                "-br",
                "-noreset",
            ],
            pass_fds=(write_end,),
            stdin=subprocess.DEVNULL,
            stdout=log,
            stderr=subprocess.STDOUT,
        )
        os.close(write_end)
        log.close()
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or self._xvfb.poll() is not None:
                    raise RuntimeError("Xvfb did not start; see " + os.path.join(self.workdir, "xvfb.log"))
                ready, _, _ = select.select([pipe], [], [], left)
                if ready:
                    piece = os.read(pipe.fileno(), 16)
                    if not piece:
                        raise RuntimeError("Xvfb closed its display pipe without naming a display")
                    number += piece
        self.display = ":" + number.decode().strip()

    def env(self, extra=None):
        """The environment for programs on this display: its own config folder, the stand-in first in
        PATH, the X platform whatever the caller's QT_QPA_PLATFORM says."""
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "BROWSER"):
            env.pop(name, None)
        env.update(
            DISPLAY=self.display,
            QT_QPA_PLATFORM="xcb",
            XDG_CONFIG_HOME=self.config_home,
            XDG_RUNTIME_DIR=self._runtime_dir(),
            PATH=self._bin + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
            LANG="C.UTF-8",
        )
        env.update(extra or {})
        return env

    def _runtime_dir(self):
        path = os.path.join(self.workdir, "runtime")
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def serve(self, root):
        server = WebServer(root, os.path.join(self.workdir, "http.log"))
        self._servers.append(server)
        return server

    def start_app(self, binary, args, env=None, log_name=None):
        name = log_name or f"app-{len(self._apps) + 1}.log"
        app = App([binary, *args], self.env(env), os.path.join(self.workdir, name))
        self._apps.append(app)
        return app

    def store_path(self):
        return os.path.join(self.config_home, "zelk2", "mydata01.ini")

    def read_store(self):
        """The keys of the app's store, or an empty dict while it has none."""
        values = {}
        with contextlib.suppress(FileNotFoundError):
            with open(self.store_path(), encoding="utf-8") as f:
                for line in f:
                    key, sep, value = line.strip().partition("=")
                    if sep:
                        values[key] = value
        return values

    def write_store(self, values):
        os.makedirs(os.path.dirname(self.store_path()), exist_ok=True)
        with open(self.store_path(), "w", encoding="utf-8") as f:
            f.write("[General]\n")
            for key, value in values.items():
                f.write(f"{key}={value}\n")

    # -- X

    def x(self, *args, check=True):
        """Runs an X client on this display and returns what it printed."""
        done = subprocess.run(
            list(args), env=self.env(), stdin=subprocess.DEVNULL, capture_output=True, timeout=30
        )
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed: {done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode(errors="replace")

    def visible_windows(self, app):
        out = self.x("xdotool", "search", "--onlyvisible", "--pid", str(app.pid), check=False)
        return [int(w) for w in out.split()]

    def wait_for_window(self, app, timeout=DEFAULT_TIMEOUT):
        """Waits until the app maps a window and shows something in it; returns the window's id."""

        def mapped():
            if not app.alive():
                raise AssertionError(f"the app exited with status {app.process.returncode}")
            windows = self.visible_windows(app)
            return windows[0] if windows else None

        app.window = wait_until(mapped, "the app's window is mapped", timeout)
        return app.window

    def window_geometry(self, window):
        """The window's position and size on the screen, as (x, y, width, height)."""
        out = self.x("xwininfo", "-id", str(window))
        fields = {}
        for line in out.splitlines():
            key, sep, value = line.strip().partition(":")
            if sep:
                fields[key] = value.strip()
        return tuple(
            int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        )

    def shot(self):
        """A screenshot of the whole screen."""
        raw = subprocess.run(
            ["import", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
            env=self.env(),
            stdin=subprocess.DEVNULL,
            capture_output=True,
            check=True,
            timeout=30,
        ).stdout
        self.last_shot = Image(self.width, self.height, raw)
        return self.last_shot

    def wait_for_screen(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Takes screenshots until `predicate(image)` holds; returns that screenshot."""

        def matching_shot():
            image = self.shot()
            return image if predicate(image) else None

        return wait_until(matching_shot, what, timeout)

    def wait_for_change(self, before, box, what, share=0.05, timeout=DEFAULT_TIMEOUT):
        """Waits until at least `share` of a region differs from the screenshot `before`."""
        return self.wait_for_screen(lambda s: s.changed_share(before, box) >= share, what, timeout)

    def wait_settled(self, box=None, what="the screen settles", quiet=0.4, timeout=DEFAULT_TIMEOUT):
        """Waits until a region has not changed for `quiet` seconds; returns the last screenshot."""
        deadline = time.monotonic() + timeout
        previous = self.shot()
        still_since = time.monotonic()
        while True:
            time.sleep(POLL_INTERVAL)
            current = self.shot()
            now = time.monotonic()
            if current.crop(box).rgb != previous.crop(box).rgb:
                still_since = now
            elif now - still_since >= quiet:
                return current
            if now >= deadline:
                raise WaitTimeout(f"timed out after {timeout:.0f} s waiting until {what}")
            previous = current

    # -- the pointer

    def click(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def drag(self, x0, y0, x1, y1, steps=15, step_pause=0.016, hold=0.3, fling=False):
        """Presses at (x0, y0), moves in even steps to (x1, y1), rests there for `hold` seconds and
        lets go.

        The app's scrollers coast on at the speed of the last move they were given, however long the
        finger rested before letting go, so a drag that should stop where it ends (`fling` False) takes
        its last step, a frame or more after the step before it, as one pixel up: a vertical coast that
        slow rounds to nothing in the hub and the lists (a pixel down still coasts a dozen)."""
        args = ["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"]
        points = [
            (round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)) for i in range(1, steps + 1)
        ]
        if not fling:
            last_x, last_y = points[-1]
            points[-1] = (last_x - _sign(x1 - x0), last_y + 1)
        for x, y in points:
            args += ["sleep", str(step_pause), "mousemove", str(x), str(y)]
        if not fling:
            args += ["sleep", str(FRAME_GAP), "mousemove", str(x1), str(y1)]
        args += ["sleep", str(hold), "mouseup", "1"]
        self.x(*args)

    def wheel(self, x, y, notches):
        """Turns the wheel at (x, y): positive notches away from the user (button 4), which zooms in."""
        button = "4" if notches > 0 else "5"
        args = ["xdotool", "mousemove", str(x), str(y)]
        for _ in range(abs(notches)):
            args += ["click", button, "sleep", "0.02"]
        self.x(*args)

    # -- what is left for a reader when something fails

    def save_evidence(self, folder):
        """Copies the last screenshot (and takes a fresh one) and every log into `folder`."""
        os.makedirs(folder, exist_ok=True)
        if self.last_shot:
            self.last_shot.save_png(os.path.join(folder, "last-screenshot.png"))
        with contextlib.suppress(Exception):
            self.shot().save_png(os.path.join(folder, "screen-at-failure.png"))
        for name in os.listdir(self.workdir):
            path = os.path.join(self.workdir, name)
            if name.endswith(".log") and os.path.isfile(path):
                shutil.copy(path, folder)
        if os.path.exists(self.store_path()):
            shutil.copy(self.store_path(), folder)
        return folder
