"""A player for the desktop program: it sees what the game reports and acts with a real pointer.

The program runs in a display of its own (Xvfb) and tells what it shows through its play report
(the setting VOVUZAZUZ_PLAY_REPORT, a file of its data folder); the player moves and presses the
pointer through the X server's test extension, as a person's mouse would.
"""

import ctypes
import json
import os
import signal
import subprocess
import time

WINDOW = (1024, 768)
# A tablet held upright.
PORTRAIT_WINDOW = (768, 1024)
REPORT = 'playReport.json'
POLL = 0.05


class Display:
    """A virtual X display with a pointer that can be moved and pressed."""

    def __init__(self, size):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', f'{size[0]}x{size[1]}x24',
             '-nolisten', 'tcp'],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b''
        with os.fdopen(read, 'rb') as answer:
            while not number.endswith(b'\n'):
                chunk = answer.read(1)
                if not chunk:
                    raise RuntimeError('the X server did not start')
                number += chunk
        self.name = f':{int(number)}'
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.xtest = ctypes.CDLL('libXtst.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.handle = self.x11.XOpenDisplay(self.name.encode())
        if not self.handle:
            raise RuntimeError(f'cannot open the display {self.name}')

    def move(self, x, y):
        self.xtest.XTestFakeMotionEvent(self.handle, -1, int(round(x)), int(round(y)), 0)
        self.x11.XFlush(self.handle)

    def button(self, down):
        self.xtest.XTestFakeButtonEvent(self.handle, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.handle)

    def close(self):
        self.x11.XCloseDisplay(self.handle)
        self.server.terminate()
        self.server.wait()


class Stuck(Exception):
    pass


class Game:
    """The desktop program on a data folder, seen through its report."""

    def __init__(self, program, display, data_folder, log, window=WINDOW):
        self.display = display
        self.window = window
        self.folder = data_folder
        self.report_path = os.path.join(data_folder, REPORT)
        if os.path.exists(self.report_path):
            os.remove(self.report_path)
        environment = dict(os.environ, DISPLAY=display.name, ALSOFT_DRIVERS='null',
                           VOVUZAZUZ_PLAY_REPORT=REPORT)
        environment.pop('WAYLAND_DISPLAY', None)
        environment.pop('SDL_VIDEODRIVER', None)
        self.process = subprocess.Popen(
            [program, '--data-dir', data_folder, '--size', f'{window[0]}x{window[1]}'],
            env=environment, stdout=log, stderr=log)
        self.last = None

    def report(self):
        if self.process.poll() is not None:
            raise RuntimeError(f'the program ended with {self.process.returncode}')
        try:
            with open(self.report_path, encoding='utf-8') as kept:
                self.last = json.load(kept)
        except (OSError, ValueError):
            pass
        return self.last

    def wait_for(self, what, test, timeout=30):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            report = self.report()
            if report and 'stage' in report:
                found = test(report)
                if found:
                    return found
            time.sleep(POLL)
        raise Stuck(f'{what}: not within {timeout} s; the game showed '
                    f'{summary(self.last)}')

    def window_point(self, point):
        stage = self.last['stage']
        return point[0] * self.window[0] / stage[0], point[1] * self.window[1] / stage[1]

    def tap(self, point):
        x, y = self.window_point(point)
        self.display.move(x, y)
        time.sleep(0.05)
        self.display.button(True)
        time.sleep(0.08)
        self.display.button(False)
        time.sleep(0.05)

    def drag(self, points):
        window = [self.window_point(point) for point in points]
        self.display.move(*window[0])
        time.sleep(0.05)
        self.display.button(True)
        for start, end in zip(window, window[1:]):
            for step in range(1, 5):
                way = step / 4
                self.display.move(start[0] + (end[0] - start[0]) * way,
                                  start[1] + (end[1] - start[1]) * way)
                time.sleep(0.02)
        time.sleep(0.05)
        self.display.button(False)

    def close(self):
        """Closes the window, as the player would, and waits for the program to end."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def summary(report):
    if not report:
        return 'nothing yet'
    shown = {key: report.get(key) for key in ('screen', 'popUps', 'tutorial')}
    level = report.get('level')
    if level:
        shown['level'] = {key: level.get(key) for key in ('number', 'movesLeft', 'score')}
        shown['waiting'] = level['board']['waiting']
        shown['flags'] = level['board'].get('flags')
    shown['buttons'] = [button.get('name') or button.get('label') for button in
                        report.get('buttons', []) if button['reached']]
    return json.dumps(shown)


def centre(box):
    return box[0] + box[2] / 2, box[1] + box[3] / 2


def find_button(report, name=None, label=None, owner=None):
    for button in report.get('buttons', []):
        if not (button['reached'] and button['enabled']):
            continue
        if name is not None and button['name'] != name:
            continue
        if label is not None and button['label'] != label:
            continue
        if owner is not None and button['owner'] != owner:
            continue
        return button
    return None


def cell_point(board, row, column):
    origin = board['origin']
    return (origin[0] + (column + 0.5) * board['cell'], origin[1] + (row + 0.5) * board['cell'])


def chains(board, longest=8):
    """Every chain the board allows from each starting piece, the longest first, by a plain
    search along the links the game tells."""
    rows = board['rows']
    found = []
    for row, cells in enumerate(rows):
        for column, cell in enumerate(cells):
            if not cell or not cell['starts']:
                continue
            best = []
            path = [(row, column)]

            def extend(at):
                nonlocal best
                if len(path) > len(best):
                    best = list(path)
                if len(best) >= longest:
                    return
                here = rows[at[0]][at[1]]
                for down, right in here['links']:
                    step = (at[0] + down, at[1] + right)
                    if step not in path:
                        path.append(step)
                        extend(step)
                        path.pop()

            extend((row, column))
            if len(best) >= 3:
                found.append(best)
    found.sort(key=len, reverse=True)
    return found
