"""The drawing kit of the board's art: the palette, one SVG document a picture, and the shared
shapes, gradients and shadow that give every piece its soft, glossy look.

Every picture is drawn in the coordinates of one board cell: 70 units a side, its centre at
(35, 35), whatever the build's cell size (the atlas enlarges the drawing for a larger cell). The
game centres a picture in its cell and moves it by an offset of its own; a document made with
that offset moves the drawing back, so that what is drawn at the cell's centre shows there.
"""

import math

CELL = 70
CENTRE = CELL / 2

# Light, body, shade and line of each piece colour, 7 being a burned piece.
PALETTE = {
    1: ("ff9a8b", "f5333f", "b3122b", "7a0a1f"),
    2: ("fff7a8", "ffd21f", "e59400", "8f5600"),
    3: ("c4f78a", "52c93a", "238f2a", "125a1c"),
    4: ("a8ecff", "22b4f5", "0f6fd1", "0a408a"),
    5: ("dcaaff", "a047f0", "6a1fc2", "401180"),
    6: ("ffd6f0", "ff7fcf", "e03fa0", "921c63"),
    7: ("9a8a84", "55443f", "2e2220", "150c0a"),
}
PIECE_COLOURS = (1, 2, 3, 4, 5, 6)
CRUST = ("ffd98a", "f0b45a", "d98f35", "7a3d12")
CREAM = ("fffaf0", "fff3dc", "ffeccb", "b9772e")
BOARD = ("563d92", "4b3482", "35205e", "241542")
CHOCOLATE = ("b57a52", "7b4a2d", "55301b", "2e170b")
ICE = ("ffffff", "d8f4ff", "9ed8f5", "4f8fc0")
JELLY = ("b8fff0", "5ad8c8", "2a9c96", "146460")
# The second layer of jelly: deeper, so that it reads as more to clear also in grey.
JELLY_DEEP = ("4fd6c4", "129c94", "0a6a6c", "063c42")
METAL = ("ffffff", "d4d8e8", "8f96b4", "3d4260")
EYE_DARK = "2a1630"


def mix(first, second, amount):
    """The colour `amount` of the way from `first` to `second`, both "rrggbb"."""
    a = [int(first[i:i + 2], 16) for i in (0, 2, 4)]
    b = [int(second[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(x + (y - x) * amount):02x}" for x, y in zip(a, b))


LEFT_OUT = "66589a"


def muted(colours, amount=0.6):
    """A colour set pulled toward a dusky lavender and flattened, its light sunk into its body:
    how a piece looks when left out of a chain, darker and duller than any awake colour. Toward
    the board's own dark colour, yellow turns to mud."""
    light, body, shade, line = colours
    return (mix(mix(light, body, 0.6), LEFT_OUT, amount), mix(body, LEFT_OUT, amount),
            mix(shade, LEFT_OUT, amount), mix(line, BOARD[3], amount))


def number(value):
    """A coordinate as SVG text, to a hundredth; a value that rounds to nothing is "0"."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points_text(points):
    return " ".join(f"{number(x)},{number(y)}" for x, y in points)


def rounded_polygon(points, radius):
    """A closed path through the points with each corner rounded off."""
    count = len(points)
    parts = []
    for index in range(count):
        here = points[index]
        before = points[index - 1]
        after = points[(index + 1) % count]
        start = _toward(here, before, radius)
        end = _toward(here, after, radius)
        parts.append(("M" if index == 0 else "L") + f"{number(start[0])} {number(start[1])}")
        parts.append(f"Q{number(here[0])} {number(here[1])} {number(end[0])} {number(end[1])}")
    return " ".join(parts) + " Z"


def _toward(point, other, distance):
    dx, dy = other[0] - point[0], other[1] - point[1]
    length = math.hypot(dx, dy) or 1
    distance = min(distance, length / 2)
    return point[0] + dx / length * distance, point[1] + dy / length * distance


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for index in range(count * 2):
        radius = outer if index % 2 == 0 else inner
        angle = math.radians(turn + index * 180 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star_text(cx, cy, radius, inner=0.45, count=5):
    """The points of a star polygon as SVG text, its inner radius `inner` of its outer one."""
    return points_text(star_points(cx, cy, radius, radius * inner, count))


def circle_points(cx, cy, radius, count, turn=0.0, wobble=None):
    points = []
    for index in range(count):
        angle = math.radians(turn + index * 360 / count)
        r = radius * (wobble[index % len(wobble)] if wobble else 1)
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


class Document:
    """One picture: a canvas of `width` by `height` units whose centre shows at the cell's centre
    moved by `offset` (the game's own placement of the picture). Drawing happens in cell
    coordinates; `defs` and `body` collect the markup."""

    def __init__(self, width=90, height=90, offset=(0, 0), enlarge=1.0, note=""):
        self.width = width
        self.height = height
        self.shift = (width / 2 - offset[0] / enlarge - CENTRE,
                      height / 2 - offset[1] / enlarge - CENTRE)
        self.defs = []
        self.body = []
        self.note = note
        self._ids = 0

    def id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, markup):
        self.body.append(markup)
        return self

    def radial(self, colours, cx=0.35, cy=0.3, r=0.8, stops=(0, 0.45, 1)):
        """A fill lit from the upper left: light, body, shade."""
        name = self.id("lit")
        stop_text = "".join(f'<stop offset="{number(o)}" stop-color="#{c}"/>'
                            for o, c in zip(stops, colours))
        self.defs.append(f'<radialGradient id="{name}" cx="{number(cx)}" cy="{number(cy)}" '
                         f'r="{number(r)}">{stop_text}</radialGradient>')
        return f"url(#{name})"

    def linear(self, colours, x2=0, y2=1, stops=None, opacities=None):
        name = self.id("lin")
        stops = stops or [i / max(1, len(colours) - 1) for i in range(len(colours))]
        opacities = opacities or [1] * len(colours)
        stop_text = "".join(
            f'<stop offset="{number(o)}" stop-color="#{c}" stop-opacity="{number(a)}"/>'
            for o, c, a in zip(stops, colours, opacities))
        self.defs.append(f'<linearGradient id="{name}" x1="0" y1="0" x2="{number(x2)}" '
                         f'y2="{number(y2)}">{stop_text}</linearGradient>')
        return f"url(#{name})"

    def glow(self, colour, opacities=(1, 0.6, 0), stops=(0, 0.4, 1)):
        """A soft light that fades to nothing at its rim."""
        name = self.id("glow")
        stop_text = "".join(
            f'<stop offset="{number(o)}" stop-color="#{colour}" stop-opacity="{number(a)}"/>'
            for o, a in zip(stops, opacities))
        self.defs.append(f'<radialGradient id="{name}">{stop_text}</radialGradient>')
        return f"url(#{name})"

    def shadow(self, blur=1.6, drop=2.5, strength=0.35):
        """The soft shadow below a shape. librsvg loses shapes under feDropShadow, so this is a
        blur, an offset and a merge."""
        name = self.id("shadow")
        self.defs.append(
            f'<filter id="{name}" x="-30%" y="-30%" width="160%" height="170%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{number(blur)}"/>'
            f'<feOffset dy="{number(drop)}" result="blur"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{number(strength)}"/>'
            f'</feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/>'
            f'</feMerge></filter>')
        return f"url(#{name})"

    def blur(self, amount):
        name = self.id("blur")
        self.defs.append(f'<filter id="{name}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{number(amount)}"/></filter>')
        return f"url(#{name})"

    def text(self):
        note = f"  <!-- {self.note} -->\n" if self.note else ""
        defs = "".join(self.defs)
        body = "\n".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{number(self.width)}" '
                f'height="{number(self.height)}" viewBox="0 0 {number(self.width)} '
                f'{number(self.height)}">\n{note}  <defs>{defs}</defs>\n'
                f'  <g transform="translate({number(self.shift[0])} {number(self.shift[1])})">\n'
                f"{body}\n  </g>\n</svg>\n")


def squash(markup, sx, sy, anchor=(CENTRE, 62)):
    """The markup squashed or stretched about an anchor, the bottom of a piece by default."""
    if sx == 1 and sy == 1:
        return markup
    ax, ay = anchor
    return (f'<g transform="translate({number(ax)} {number(ay)}) scale({number(sx)} '
            f'{number(sy)}) translate({number(-ax)} {number(-ay)})">{markup}</g>')


def moved(markup, dx=0.0, dy=0.0, turn=0.0, scale=1.0, about=(CENTRE, CENTRE)):
    """The markup moved, turned (degrees, about a point) and scaled about the same point."""
    ax, ay = about
    return (f'<g transform="translate({number(dx + ax)} {number(dy + ay)}) rotate({number(turn)})'
            f' scale({number(scale)}) translate({number(-ax)} {number(-ay)})">{markup}</g>')


def faded(markup, opacity):
    if opacity >= 1:
        return markup
    return f'<g opacity="{number(max(0.0, opacity))}">{markup}</g>'


def ease_out(t):
    return 1 - (1 - t) * (1 - t)


def frames(count):
    """The times of `count` frames from 0 to 1, both ends included."""
    return [index / (count - 1) if count > 1 else 0 for index in range(count)]
