"""Reads level files: one level a file, named by its number ("007.txt").

A level file holds "key = value" lines for the level's settings and then, after a line "board:",
its board, one line a row of cells separated by spaces. The reader refuses what the game cannot
play: a board that is ragged or larger than 9 rows by 7 columns, a boss without the 2 by 2 square
it fills, a cage without the count that frees it, or a character that means nothing.
"""

import re
from pathlib import Path

from .errors import ContentError
from .textfile import read_lines, split_assignment

MAX_ROWS = 9
MAX_COLUMNS = 7
MODES = ("score", "jelly", "time", "collect", "tasks", "boss", "combos", "captured")
TASK_TYPES = ("colorTask", "collectTask", "gingerbreadTask")

CELL_CODES = "-oOX*=jJsS$CcB?A_|\\/+%&RMWFEG#@UNDTP"
_CELL = re.compile(r"[" + re.escape(CELL_CODES) + r"0-9]+(:\d*)?")
NO_CELL = "-"
BOSS = "A"
CAGES = "#@"

WHOLE_NUMBERS = (
    "score time moves collectablesMax bombMoves bossHits gingerbreadsMax gingerbreadTurnsDelay "
    "stoneMakerMoves stoneMakerMax"
).split()
PERCENTAGES = (
    "collectablesRate blockersRate bombRate muffinRate stoneMakerRate extraTimeRate"
).split()
MAX_PERCENT = 100


def read_level(path):
    """The level's row of the LEVELS section: number, mode, star percentages, settings, board
    text, an unread value and the map position."""
    path = Path(path)
    number = _number_of(path)
    level = _LevelReader(path)
    for line in read_lines(path):
        level.take(line)
    return level.row(number)


def _number_of(path):
    if not re.fullmatch(r"\d+", path.stem) or int(path.stem) < 1:
        raise ContentError(path, 1, "a level file is named by its number, as 007.txt")
    return int(path.stem)


class _LevelReader:
    def __init__(self, path):
        self.path = path
        self.mode = None
        self.stars = None
        self.position = ""
        self.params = {}
        self.board = []
        self.in_board = False

    def take(self, line):
        if self.in_board:
            self.board.append(_read_row(line))
        elif line.text.strip() == "board:":
            self.in_board = True
        else:
            key, value = split_assignment(line)
            self._set(line, key, value)

    def _set(self, line, key, value):
        if key == "mode":
            if value not in MODES:
                raise line.error(f'unknown mode "{value}"; modes: {", ".join(MODES)}')
            self.mode = value
        elif key == "stars":
            self.stars = _numbers(line, value, float)
        elif key == "position":
            self.position = _position(line, value)
        elif key in ("task", "combo"):
            self.params.setdefault(key + "s", []).append(_LIST_ENTRIES[key](line, value))
        elif key in _PARAMS:
            if key in self.params:
                raise line.error(f'"{key}" is given twice')
            self.params[key] = _PARAMS[key](line, value)
        else:
            raise line.error(f'unknown setting "{key}"')

    def row(self, number):
        if self.mode is None or self.stars is None:
            raise ContentError(self.path, 1, "a level needs its mode and its stars")
        if not self.board:
            raise ContentError(self.path, 1, 'a level needs its board, after a line "board:"')
        _check_board(self.board)
        layout = ",".join(" ".join(cell for cell, _ in row.cells) for row in self.board)
        return [number, self.mode, self.stars, self.params, layout, None, self.position]


def _numbers(line, text, kind=int):
    try:
        numbers = [kind(part) for part in text.split()]
    except ValueError:
        raise line.error(f'expected numbers separated by spaces, not "{text}"') from None
    if not numbers:
        raise line.error("expected at least one number")
    return [int(n) if float(n).is_integer() else n for n in numbers]


def _position(line, text):
    numbers = _numbers(line, text.replace(",", " "), float)
    if len(numbers) != 2:
        raise line.error(f'a position is x and y, as "120, 45", not "{text}"')
    return ",".join(str(n) for n in numbers)


def raised_position(position, amount):
    """A stored position, "x,y", moved up the map by `amount`."""
    x, y = (float(part) for part in position.split(","))
    return ",".join(str(int(n) if n.is_integer() else n) for n in (x, y - amount))


def _whole(line, text):
    numbers = _numbers(line, text, float)
    if len(numbers) != 1 or not isinstance(numbers[0], int):
        raise line.error(f'expected one whole number, not "{text}"')
    return numbers[0]


def _percentage(line, text):
    value = _whole(line, text)
    if not 0 <= value <= MAX_PERCENT:
        raise line.error(f"a rate is a percentage from 0 to {MAX_PERCENT}, not {value}")
    return value


def _colors(line, text):
    numbers = _numbers(line, text)
    return numbers[0] if len(numbers) == 1 else numbers


def _flags(line, text):
    words = {"yes": True, "no": False}
    if not text.split() or any(word not in words for word in text.split()):
        raise line.error('expected "yes" or "no" for each column')
    return [words[word] for word in text.split()]


def _pair_text(line, text):
    return ",".join(str(n) for n in _numbers(line, text.replace(",", " ")))


def _task(line, text):
    parts = text.split()
    if len(parts) != 3 or parts[0] not in TASK_TYPES or not parts[2].isdigit():
        raise line.error(f'a task is "type target amount", its type one of {", ".join(TASK_TYPES)}')
    target = int(parts[1]) if parts[1].isdigit() else parts[1]
    return {"taskType": parts[0], "target": target, "amount": int(parts[2])}


def _combo(line, text):
    numbers = _numbers(line, text)
    if len(numbers) != 2:
        raise line.error('a combo is "color amount"')
    return {"color": numbers[0], "amount": numbers[1]}


_LIST_ENTRIES = {"task": _task, "combo": _combo}
_PARAMS = {
    **{key: _whole for key in WHOLE_NUMBERS},
    **{key: _percentage for key in PERCENTAGES},
    "colors": _colors,
    "collect": _numbers,
    "gingerbreadEntrances": _flags,
    "failedAttempts": _pair_text,
    "addMoves": _pair_text,
}


class _Row:
    def __init__(self, line, cells):
        self.line = line
        self.cells = cells


def _read_row(line):
    cells = []
    for token in line.text.split():
        if not _CELL.fullmatch(token):
            codes = f'{CELL_CODES}, digits and ":"'
            raise line.error(f'"{token}" is not a cell; cells are made of {codes}')
        cells.append((token, _count_of(token)))
    return _Row(line, cells)


def _count_of(token):
    _, colon, rest = token.partition(":")
    digits = re.match(r"\d+", rest) if colon else None
    return int(digits.group()) if digits else 0


def _check_board(rows):
    if len(rows) > MAX_ROWS:
        raise rows[MAX_ROWS].line.error(f"a board has at most {MAX_ROWS} rows")
    width = len(rows[0].cells)
    for row in rows:
        if len(row.cells) > MAX_COLUMNS:
            raise row.line.error(f"a board has at most {MAX_COLUMNS} columns")
        if len(row.cells) != width:
            raise row.line.error(f"a row of {len(row.cells)} cells where the first has {width}")
    for r, row in enumerate(rows):
        for c, (token, count) in enumerate(row.cells):
            if BOSS in token and not _has_room_for_boss(rows, r, c):
                raise row.line.error(
                    f"the boss in column {c + 1} needs a cell right, below and below right"
                )
            if any(cage in token for cage in CAGES) and count == 0:
                raise row.line.error(
                    f'the cage "{token}" in column {c + 1} needs its count, as "#:3"'
                )


def _has_room_for_boss(rows, r, c):
    if r + 1 >= len(rows) or c + 1 >= len(rows[r].cells):
        return False
    square = [rows[r].cells[c + 1], rows[r + 1].cells[c], rows[r + 1].cells[c + 1]]
    return all(token != NO_CELL for token, _ in square)
