"""Places rectangles on a sheet without overlap: a shelf packer.

Each rectangle is grown by a margin on every side before it is placed, and neighbouring margins
never share a pixel, so two pictures always stand at least two margins apart. Pictures go in by
falling height, each on the first shelf with room; of a few sheet widths the one of least area wins.
"""

from dataclasses import dataclass

SHEET_WIDTHS = (128, 256, 512, 1024, 2048, 4096)


@dataclass
class Placement:
    """Where the top-left pixel of one picture lands on the sheet (margin excluded)."""

    key: str
    x: int
    y: int
    width: int
    height: int


class SheetTooSmall(Exception):
    """A picture is wider or taller than the largest sheet allows."""


def pack(sizes, margin, max_size):
    """Packs `sizes`, a dictionary from key to (width, height), and returns the sheet's width and
    height and a dictionary from key to its Placement."""
    best = None
    for width in _candidate_widths(sizes, margin, max_size):
        height, placements = _pack_shelves(sizes, margin, width)
        if height > max_size:
            continue
        if best is None or width * height < best[0] * best[1]:
            best = (width, height, placements)
    if best is None:
        raise SheetTooSmall(f"the pictures do not fit on a sheet of {max_size} pixels")
    return best


def _candidate_widths(sizes, margin, max_size):
    widest = max((w + 2 * margin for w, _ in sizes.values()), default=1)
    if widest > max_size:
        raise SheetTooSmall(f"a picture is wider than {max_size} pixels")
    widths = [w for w in SHEET_WIDTHS if widest <= w <= max_size]
    # A largest side between the usual widths is a width of its own, so that large pictures such
    # as the map's sections can stand two abreast on it.
    if max_size not in SHEET_WIDTHS and widest <= max_size:
        widths.append(max_size)
    return widths


def _pack_shelves(sizes, margin, sheet_width):
    # Taller pictures go first, so every later one fits the height of any shelf already open: it
    # takes the first shelf with room left, or opens a new one below.
    order = sorted(sizes, key=lambda key: (-sizes[key][1], -sizes[key][0], key))
    placements = {}
    shelves = []
    bottom = 0
    for key in order:
        width, height = (side + 2 * margin for side in sizes[key])
        shelf = next((s for s in shelves if s.used + width <= sheet_width), None)
        if shelf is None:
            shelf = _Shelf(bottom, height)
            shelves.append(shelf)
            bottom += height
        placements[key] = Placement(key, shelf.used + margin, shelf.top + margin, *sizes[key])
        shelf.used += width
    return bottom, placements


@dataclass
class _Shelf:
    top: int
    height: int
    used: int = 0
