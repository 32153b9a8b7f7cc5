"""The world map: ten sections of one landscape, 760 units wide and 760 tall each, stacked from
section 10 at the top to section 1 at the bottom, with the road that the levels stand on.

The road is read from `content/map/road.txt`: the points of its centre line, through which it runs
as a smooth curve (each point's neighbours give its direction). Everything is drawn in the map's
own coordinates and each section shows its own slice of the one drawing, so neighbours meet
without a seam: the ground's colours, the road and every piece of scenery that crosses a border
are the same on both sides of it. On mobile the game stretches each section by two units and
overlaps its neighbours by one, so a mobile section also shows a unit of each neighbour.

`level_places` spreads twenty levels over each section's stretch of road, with a gap at each border
where a zone's lock can stand, and `road_distance` tells how far a point lies from the road.
"""

import json
import math
import random
from functools import lru_cache
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]
ROAD_FILE = ROOT / "content" / "map" / "road.txt"
EMOJI_FILE = ROOT / "node_modules" / "@iconify-json" / "fluent-emoji" / "icons.json"

WIDTH = 760
SECTION = 760
SECTIONS = 10
HEIGHT = SECTION * SECTIONS
LEVELS_PER_SECTION = 20
# The gap at a border between two zones, in steps between neighbouring levels.
ZONE_GAP_STEPS = 1.7
# The road's end beyond the last level holds the sign of the levels to come.
END_STEPS = 3.2
SAMPLES_PER_SEGMENT = 24
# The river of section 3 runs across it this far below its top, between two rows of the road.
RIVER_Y = (SECTIONS - 3) * SECTION + 456

# Each section's ground at its top and at its bottom, and its road's edge and body.
LANDS = {
    1: ("meadow", "8fdc60", "7ccf50"),
    2: ("forest", "5cb455", "62bb52"),
    3: ("river", "84d468", "78cc5c"),
    4: ("mountains", "b4c486", "a6c27a"),
    5: ("desert", "f5d98e", "f0d088"),
    6: ("seaside", "f4e4aa", "f2dc9c"),
    7: ("snow", "f3f8ff", "e8f1fb"),
    8: ("autumn", "f0b060", "eaa85a"),
    9: ("candy", "ffc4e6", "ffbadf"),
    10: ("clouds", "d2ecff", "e6e2ff"),
}
ROAD_COLOURS = {
    1: ("c98a3c", "ffeccb"), 2: ("a8743a", "f4dcb0"), 3: ("b98a4c", "ffeccb"),
    4: ("8e8478", "e8ddcc"), 5: ("c9974a", "fff1cf"), 6: ("c99a52", "fff6dc"),
    7: ("8fb0cc", "ffffff"), 8: ("b0662e", "ffe2bd"), 9: ("d9619e", "fff0f7"),
    10: ("b79be8", "ffffff"),
}
DOTS = "ff8fc4"

# Scenery by land: small pieces for the ground between the road's rows, large ones for the sides.
SMALL = {
    1: ["tulip", "sunflower", "blossom", "four-leaf-clover", "herb", "butterfly", "rabbit"],
    2: ["mushroom", "brown-mushroom", "herb", "fox", "hedgehog", "snail", "seedling"],
    3: ["duck", "frog", "herb", "tulip", "snail", "lotus", "seedling"],
    4: ["rock", "goat", "herb", "seedling", "rock"],
    5: ["cactus", "rock", "lizard", "cactus"],
    6: ["spiral-shell", "crab", "palm-tree", "spiral-shell", "coral"],
    7: ["snowman", "penguin", "snowflake", "christmas-tree", "polar-bear"],
    8: ["maple-leaf", "fallen-leaf", "chestnut", "brown-mushroom", "chipmunk", "fallen-leaf"],
    9: ["lollipop", "candy", "doughnut", "cupcake", "cookie", "soft-ice-cream", "chocolate-bar"],
    10: ["glowing-star", "sparkles", "unicorn", "star", "rainbow"],
}
LARGE = {
    1: ["deciduous-tree", "house-with-garden", "deciduous-tree", "cow", "tent"],
    2: ["evergreen-tree", "deciduous-tree", "evergreen-tree", "deer", "evergreen-tree"],
    3: ["deciduous-tree", "house", "deciduous-tree", "cherry-blossom"],
    4: ["snow-capped-mountain", "mountain", "evergreen-tree", "snow-capped-mountain"],
    5: ["camel", "palm-tree", "two-hump-camel", "cactus", "palm-tree"],
    6: ["palm-tree", "beach-with-umbrella", "palm-tree", "crab"],
    7: ["pine", "pine", "snowman", "christmas-tree", "pine"],
    8: ["tree:orange", "house", "tree:red", "tree:yellow", "tree:orange"],
    9: ["birthday-cake", "shortcake", "lollipop", "cupcake", "ice-cream"],
    10: ["rainbow", "unicorn", "glowing-star"],
}


# Autumn trees, drawn here: light, body, shade and line of each canopy.
CANOPIES = {
    "orange": ("ffd08a", "f59a2e", "c8621a", "7a3510"),
    "red": ("ffa08c", "e8473a", "a82020", "6a1010"),
    "yellow": ("fff2a0", "f5c932", "c9901a", "7a5508"),
}


# The road --------------------------------------------------------------------------------------

@lru_cache(maxsize=None)
def road_points(path=ROAD_FILE):
    """The points of the road's centre line and its width, as the road file gives them."""
    points, width = [], 54.0
    for number, text in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        text = text.split("#", 1)[0].strip()
        if not text:
            continue
        if text.startswith("width"):
            width = float(text.split("=", 1)[1])
            continue
        x, y = (float(part) for part in text.split(","))
        points.append((x, y))
    return tuple(points), width


def road_segments(points):
    """The road as cubic Bézier segments, each (start, control, control, end): the smooth curve
    through every point whose direction at a point is that from its previous to its next."""
    padded = [points[0]] + list(points) + [points[-1]]
    segments = []
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segments.append((p1, c1, c2, p2))
    return segments


def _bezier(segment, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = segment
    u = 1 - t
    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3)


@lru_cache(maxsize=None)
def road_line():
    """The road's centre line as a fine polyline, from its start to its end."""
    points, _ = road_points()
    line = [points[0]]
    for segment in road_segments(points):
        steps = range(1, SAMPLES_PER_SEGMENT + 1)
        line += [_bezier(segment, k / SAMPLES_PER_SEGMENT) for k in steps]
    return tuple(line)


BUCKET = 40


@lru_cache(maxsize=None)
def _buckets():
    """The pieces of the road's centre line by bands of the map's height, for quick lookups."""
    line = road_line()
    buckets = {}
    for a, b in zip(line, line[1:]):
        for band in range(int(min(a[1], b[1]) // BUCKET), int(max(a[1], b[1]) // BUCKET) + 1):
            buckets.setdefault(band, []).append((a, b))
    return buckets


def road_distance(x, y, reach=400.0):
    """How far the point lies from the road's centre line; `reach` when that is farther."""
    buckets = _buckets()
    best = reach
    for band in range(int((y - reach) // BUCKET), int((y + reach) // BUCKET) + 1):
        for (ax, ay), (bx, by) in buckets.get(band, ()):
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
            best = min(best, math.hypot(x - (ax + t * dx), y - (ay + t * dy)))
    return best


def _arc_lengths(line):
    lengths = [0.0]
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.hypot(bx - ax, by - ay))
    return lengths


def _point_at(line, lengths, s):
    low, high = 0, len(lengths) - 1
    while high - low > 1:
        middle = (low + high) // 2
        if lengths[middle] <= s:
            low = middle
        else:
            high = middle
    span = lengths[high] - lengths[low]
    t = 0.0 if span == 0 else (s - lengths[low]) / span
    (ax, ay), (bx, by) = line[low], line[high]
    return (ax + t * (bx - ax), ay + t * (by - ay))


def _border_lengths(line, lengths):
    """The road's length where it first crosses each border between sections, from the bottom:
    the start of the road, then the border of sections 1 and 2, and so on, then the road's end."""
    marks = [0.0]
    for section in range(1, SECTIONS):
        border = HEIGHT - section * SECTION
        for i in range(1, len(line)):
            if line[i - 1][1] > border >= line[i][1]:
                (ax, ay), (bx, by) = line[i - 1], line[i]
                t = (ay - border) / (ay - by)
                marks.append(lengths[i - 1] + t * (lengths[i] - lengths[i - 1]))
                break
    marks.append(lengths[-1])
    return marks


def level_places():
    """The place of every level, from level 1 up: twenty a section, evenly along its road, with a
    gap for a lock at each border between zones and room for the sign at the road's end."""
    line = road_line()
    lengths = _arc_lengths(line)
    marks = _border_lengths(line, lengths)
    start = next(s for s, (_, y) in zip(lengths, line) if y <= HEIGHT - 60)
    places = []
    for section in range(SECTIONS):
        first = start if section == 0 else marks[section]
        last = marks[section + 1]
        before = 0.6 if section == 0 else ZONE_GAP_STEPS / 2
        after = END_STEPS if section == SECTIONS - 1 else ZONE_GAP_STEPS / 2
        step = (last - first) / (LEVELS_PER_SECTION - 1 + before + after)
        for i in range(LEVELS_PER_SECTION):
            x, y = _point_at(line, lengths, first + (before + i) * step)
            places.append((round(x), round(y)))
    return places


def border_places():
    """Where the road crosses each border between two zones, from the bottom: a lock's place."""
    line = road_line()
    lengths = _arc_lengths(line)
    return [tuple(round(v) for v in _point_at(line, lengths, s))
            for s in _border_lengths(line, lengths)[1:-1]]


def road_end():
    return road_line()[-1]


# The drawing -----------------------------------------------------------------------------------

@lru_cache(maxsize=None)
def _emoji():
    data = json.loads(EMOJI_FILE.read_text(encoding="utf-8"))
    icons = data["icons"]
    for alias, target in data.get("aliases", {}).items():
        if target.get("parent") in icons:
            icons.setdefault(alias, icons[target["parent"]])
    return icons, data.get("width", 32), data.get("height", 32)


def _symbol(name):
    icons, width, height = _emoji()
    icon = icons[name]
    w, h = icon.get("width", width), icon.get("height", height)
    return f'<symbol id="e-{name}" viewBox="0 0 {w} {h}">{icon["body"]}</symbol>'


def _land(y):
    """The section that holds the map's height y."""
    return max(1, min(SECTIONS, SECTIONS - int(y // SECTION)))


def _ground_gradient():
    """One gradient down the whole map: each land keeps its colours inside its section and blends
    into its neighbour's over a band across the border."""
    band = 110
    stops = []
    for section in range(SECTIONS, 0, -1):
        _, top, bottom = LANDS[section]
        y0 = (SECTIONS - section) * SECTION
        stops.append((y0 + (band if section < SECTIONS else 0), top))
        stops.append((y0 + SECTION - (band if section > 1 else 0), bottom))
    text = "".join(f'<stop offset="{y / HEIGHT:.5f}" stop-color="#{c}"/>' for y, c in stops)
    return (f'<linearGradient id="ground" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{HEIGHT}">{text}</linearGradient>')


def _road_gradient(index):
    band = 60
    stops = []
    for section in range(SECTIONS, 0, -1):
        colour = ROAD_COLOURS[section][index]
        y0 = (SECTIONS - section) * SECTION
        stops.append((y0 + (band if section < SECTIONS else 0), colour))
        stops.append((y0 + SECTION - (band if section > 1 else 0), colour))
    text = "".join(f'<stop offset="{y / HEIGHT:.5f}" stop-color="#{c}"/>' for y, c in stops)
    name = ("roadEdge", "roadBody")[index]
    return (f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{HEIGHT}">{text}</linearGradient>')


def _road_path():
    points, _ = road_points()
    segments = road_segments(points)
    (x, y) = segments[0][0]
    parts = [f"M{x:.1f} {y:.1f}"]
    for _, (ax, ay), (bx, by), (cx, cy) in segments:
        parts.append(f"C{ax:.1f} {ay:.1f} {bx:.1f} {by:.1f} {cx:.1f} {cy:.1f}")
    return " ".join(parts)


def _river():
    """The river of section 3: in from the left edge between two rows of the road, under a bridge
    where it crosses the road's bend, and out at the right edge."""
    y = RIVER_Y
    return (f"M-40 {y + 30} C120 {y - 40} 220 {y + 60} 380 {y}"
            f" S620 {y - 50} 800 {y + 20}")


def _shore(y):
    """The x of the sea's shore at the map's height y."""
    top = (SECTIONS - 6) * SECTION
    depth = math.sin(math.pi * max(0.0, min(1.0, (y - top) / SECTION)))
    return 800 - (40 + 120 * depth)


def _sea():
    """The sea of section 6: a bay along the right edge, with a wavy shore."""
    top = (SECTIONS - 6) * SECTION
    points = []
    for k in range(0, 17):
        y = top - 40 + k * (SECTION + 80) / 16
        # the bay is deepest at the section's middle and closes at its borders
        x = _shore(y) + 10 * math.sin(k * 1.7)
        points.append((x, y))
    path = f"M800 {top - 40} " + " ".join(f"L{x:.1f} {y:.1f}" for x, y in points)
    return path + f" L800 {top + SECTION + 40} Z"


def _mountains():
    """The peaks of section 4 and the hills of its neighbours, along both edges."""
    top = (SECTIONS - 4) * SECTION
    shapes = []
    rnd = random.Random(44)
    for side in (0, 1):
        y = top + 20
        while y < top + SECTION - 40:
            w = rnd.randint(120, 170)
            h = rnd.randint(140, 210)
            x = -50 + rnd.randint(0, 30) if side == 0 else WIDTH + 50 - w - rnd.randint(0, 30)
            shapes.append((x, y + h, w, h))
            y += rnd.randint(110, 150)
    out = []
    for x, base, w, h in shapes:
        peak = (x + w / 2, base - h)
        out.append(f'<path d="M{x} {base} L{peak[0]:.0f} {peak[1]:.0f} L{x + w} {base} Z" '
                   'fill="url(#rock)" stroke="#5e5148" stroke-width="3" stroke-linejoin="round"/>')
        cap = 0.32
        cx0, cy0 = peak[0] - w / 2 * cap, peak[1] + h * cap
        cx1, cy1 = peak[0] + w / 2 * cap, peak[1] + h * cap
        out.append(f'<path d="M{cx0:.0f} {cy0:.0f} L{peak[0]:.0f} {peak[1]:.0f} L{cx1:.0f} '
                   f'{cy1:.0f} L{peak[0] + 8:.0f} {cy1 - 10:.0f} L{peak[0] - 6:.0f} {cy1 + 2:.0f} '
                   f'L{peak[0] - 16:.0f} {cy1 - 8:.0f} Z" fill="#ffffff" opacity="0.95"/>')
    return out, shapes


def _dunes():
    top = (SECTIONS - 5) * SECTION
    rnd = random.Random(55)
    out = []
    for _ in range(14):
        x = rnd.randint(-40, WIDTH + 40)
        y = rnd.randint(top + 30, top + SECTION - 30)
        w = rnd.randint(90, 180)
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{w}" ry="{w // 5}" fill="#e6b865" '
                   'opacity="0.45"/>')
    return out


def _clouds_land():
    """Soft clouds that the kingdom of the top stands on, and a castle at the road's end."""
    top = 0
    rnd = random.Random(1010)
    out = []
    for _ in range(26):
        x = rnd.choice([rnd.randint(-30, 140), rnd.randint(620, 790), rnd.randint(-30, 790)])
        y = rnd.randint(top + 40, top + SECTION - 20)
        r = rnd.randint(26, 48)
        puffs = [(x, y, r), (x - r * 0.9, y + r * 0.25, r * 0.7),
                 (x + r * 0.9, y + r * 0.2, r * 0.75)]
        for px, py, pr in puffs:
            out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="{pr:.0f}" fill="#ffffff" '
                       'opacity="0.8"/>')
    return out


def _ground_blobs():
    """Soft patches of lighter and darker ground, so that no land is one flat colour."""
    rnd = random.Random(7)
    out = []
    for _ in range(260):
        x = rnd.uniform(-40, WIDTH + 40)
        y = rnd.uniform(0, HEIGHT)
        rx = rnd.uniform(40, 110)
        light = rnd.random() < 0.5
        colour = "#ffffff" if light else "#000000"
        opacity = 0.07 if light else 0.045
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{rx * 0.45:.0f}" '
                   f'fill="{colour}" opacity="{opacity}"/>')
    return out


def _blocked(x, y, r, keep_out):
    for (kx, ky, kr) in keep_out:
        if math.hypot(x - kx, y - ky) < r + kr:
            return True
    return False


@lru_cache(maxsize=None)
def _scenery():
    """Every piece of scenery on the map: (name, x, y, size), its centre and its side. Pieces keep
    clear of the road, of the level buttons and their stars, and of one another."""
    _, road_width = road_points()
    places = level_places()
    rnd = random.Random(2024)
    keep_out = [(x, y + 6, 52) for x, y in places]
    _, peaks = _mountains()
    pieces = []
    # The castle where the road ends, and the sign's place before it.
    ex, ey = road_end()
    keep_out.append((ex + 40, ey + 10, 110))
    pieces.append(("castle", 104, 76, 140))
    keep_out.append((104, 76, 70))
    for x, base, w, h in peaks:
        keep_out.append((x + w / 2, base - h / 2, min(w, h) / 2))
    river_y = RIVER_Y
    for section in range(1, SECTIONS + 1):
        top = (SECTIONS - section) * SECTION
        tries = 0
        count = 0
        while count < 34 and tries < 1400:
            tries += 1
            large = rnd.random() < 0.4
            if large:
                size = rnd.uniform(64, 92)
                x = rnd.choice([rnd.uniform(10, 120), rnd.uniform(640, 750)])
                names = LARGE[section]
            else:
                size = rnd.uniform(30, 44)
                x = rnd.uniform(20, 740)
                names = SMALL[section]
            y = rnd.uniform(top + 10, top + SECTION - 10)
            r = size * 0.5
            in_sea = section == 6 and x > _shore(y) + r
            if section == 6 and not in_sea and x > _shore(y) - r - 20:
                continue
            if section == 3 and abs(y - river_y) < 70:
                continue
            if road_distance(x, y, 120.0) < road_width / 2 + r + 14:
                continue
            if _blocked(x, y, r * 0.9, keep_out):
                continue
            name = rnd.choice(names)
            if in_sea:
                name = rnd.choice(["tropical-fish", "whale", "sailboat", "dolphin"])
            pieces.append((name, x, y, size))
            keep_out.append((x, y, r * 0.9))
            count += 1
    return tuple(pieces)


def _tree(colour, x, y, size):
    """A round tree of the given canopy, one light from the upper left, standing at its base."""
    _, _, shade, line = CANOPIES[colour]
    r = size * 0.3
    top = y - size * 0.5
    trunk = (f'<rect x="{x - size * 0.06:.1f}" y="{top + size * 0.5:.1f}" '
             f'width="{size * 0.12:.1f}" height="{size * 0.42:.1f}" rx="{size * 0.04:.1f}" '
             'fill="#8a5a32" stroke="#4a2a12" stroke-width="2"/>')
    blobs = [(x - r * 0.7, top + r * 1.35, r * 0.8), (x + r * 0.7, top + r * 1.3, r * 0.85),
             (x, top + r * 0.95, r)]
    canopy = "".join(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="{br:.1f}" fill="url(#tree{colour})" '
                     f'stroke="#{line}" stroke-width="2.5"/>' for bx, by, br in blobs)
    inner = "".join(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="{br - 1.4:.1f}" '
                    f'fill="url(#tree{colour})"/>' for bx, by, br in blobs)
    shine = (f'<ellipse cx="{x - r * 0.35:.1f}" cy="{top + r * 0.55:.1f}" rx="{r * 0.35:.1f}" '
             f'ry="{r * 0.2:.1f}" fill="#ffffff" opacity="0.55"/>')
    dots = "".join(f'<circle cx="{x + dx * r:.1f}" cy="{top + r * (1.1 + dy):.1f}" '
                   f'r="{r * 0.09:.1f}" fill="#{shade}"/>'
                   for dx, dy in ((-0.6, 0.5), (0.5, 0.1), (0.1, 0.7), (0.8, 0.6)))
    return trunk + canopy + inner + dots + shine


def _pine(x, y, size):
    """A fir under snow: three tiers of green, each with its cap of snow."""
    out = [f'<rect x="{x - size * 0.05:.1f}" y="{y + size * 0.28:.1f}" width="{size * 0.1:.1f}" '
           f'height="{size * 0.16:.1f}" fill="#7a4a26" stroke="#3e220e" stroke-width="2"/>']
    for k, (w, top, bottom) in enumerate(((0.46, -0.02, 0.32), (0.36, -0.24, 0.1),
                                          (0.24, -0.46, -0.12))):
        half = size * w
        y0, y1 = y + size * top, y + size * bottom
        out.append(f'<path d="M{x - half:.1f} {y1:.1f} L{x:.1f} {y0 - size * 0.06:.1f} '
                   f'L{x + half:.1f} {y1:.1f} Z" fill="url(#pineGreen)" stroke="#0e4a2a" '
                   'stroke-width="2.5" stroke-linejoin="round"/>')
        cap = size * (0.1 + 0.02 * k)
        out.append(f'<path d="M{x - cap * 1.4:.1f} {y0 + cap:.1f} L{x:.1f} {y0 - size * 0.06:.1f} '
                   f'L{x + cap * 1.4:.1f} {y0 + cap:.1f} Q{x + cap * 0.5:.1f} {y0 + cap * 1.5:.1f} '
                   f'{x:.1f} {y0 + cap:.1f} Q{x - cap * 0.5:.1f} {y0 + cap * 1.5:.1f} '
                   f'{x - cap * 1.4:.1f} {y0 + cap:.1f} Z" fill="#ffffff" stroke="#b9d6ee" '
                   'stroke-width="1.5"/>')
    return "".join(out)


def _canopy_gradients():
    out = []
    for colour, (light, body, shade, _) in CANOPIES.items():
        out.append(f'<radialGradient id="tree{colour}" cx="0.35" cy="0.3" r="0.8">'
                   f'<stop offset="0" stop-color="#{light}"/><stop offset="0.5" '
                   f'stop-color="#{body}"/><stop offset="1" stop-color="#{shade}"/>'
                   '</radialGradient>')
    out.append('<linearGradient id="pineGreen" x1="0" y1="0" x2="1" y2="1">'
               '<stop offset="0" stop-color="#5fcf7a"/><stop offset="0.6" stop-color="#23955a"/>'
               '<stop offset="1" stop-color="#136a3e"/></linearGradient>')
    return "".join(out)


def _defs(names):
    rock = ('<linearGradient id="rock" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#c9b9a6"/><stop offset="1" stop-color="#8a7a6c"/>'
            '</linearGradient>')
    water = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#6fd3ff"/><stop offset="1" stop-color="#2aa6ea"/>'
             '</linearGradient>')
    shadow = ('<filter id="soft" x="-30%" y="-30%" width="160%" height="160%">'
              '<feGaussianBlur stdDeviation="3"/></filter>')
    symbols = "".join(_symbol(name) for name in sorted(names)
                      if not name.startswith("tree:") and name != "pine")
    return (f"<defs>{_ground_gradient()}{_road_gradient(0)}{_road_gradient(1)}{rock}{water}"
            f"{shadow}{_canopy_gradients()}{symbols}</defs>")


def _visible(y, size, top, bottom):
    return y + size > top and y - size < bottom


def section_svg(section, build):
    """The picture of one section: 760 by 760 units, showing its slice of the map."""
    top = (SECTIONS - section) * SECTION
    margin = 1 if build == "mobile" else 0
    view_top, view_height = top - margin, SECTION + 2 * margin
    bottom = view_top + view_height
    pieces = [p for p in _scenery() if _visible(p[2], p[3], view_top, bottom)]
    names = {p[0] for p in pieces}
    _, road_width = road_points()
    road = _road_path()
    body = [f'<rect x="-10" y="{view_top - 10}" width="{WIDTH + 20}" height="{view_height + 20}" '
            'fill="url(#ground)"/>']
    body += _ground_blobs()
    body += _dunes()
    # The river of section 3 and the sea of section 6, under the road.
    river = _river()
    body.append(f'<path d="{river}" fill="none" stroke="#2b8fd0" stroke-width="64" '
                'stroke-linecap="round"/>')
    body.append(f'<path d="{river}" fill="none" stroke="url(#water)" stroke-width="54" '
                'stroke-linecap="round"/>')
    body.append(f'<path d="{river}" fill="none" stroke="#ffffff" stroke-width="3" '
                'stroke-dasharray="14 30" opacity="0.7"/>')
    sea = _sea()
    body.append(f'<path d="{sea}" fill="#ffe7a6" stroke="#ffe7a6" stroke-width="36" '
                'stroke-linejoin="round"/>')
    body.append(f'<path d="{sea}" fill="url(#water)" stroke="#2b8fd0" stroke-width="4"/>')
    body.append(f'<path d="{sea}" fill="none" stroke="#ffffff" stroke-width="3" '
                'stroke-dasharray="10 26" opacity="0.8" transform="translate(14 0)"/>')
    mountains, _ = _mountains()
    body += mountains
    body += _clouds_land()
    # The road: its shadow, its edge, its body and the dots along its middle.
    body.append(f'<path d="{road}" fill="none" stroke="#000000" stroke-opacity="0.16" '
                f'stroke-width="{road_width + 14}" stroke-linecap="round" '
                'stroke-linejoin="round" transform="translate(0 5)"/>')
    body.append(f'<path d="{road}" fill="none" stroke="url(#roadEdge)" '
                f'stroke-width="{road_width + 8}" stroke-linecap="round" stroke-linejoin="round"/>')
    body.append(f'<path d="{road}" fill="none" stroke="url(#roadBody)" '
                f'stroke-width="{road_width}" stroke-linecap="round" stroke-linejoin="round"/>')
    body.append(f'<path d="{road}" fill="none" stroke="#ffffff" stroke-opacity="0.5" '
                f'stroke-width="{road_width * 0.3:.0f}" stroke-linecap="round" '
                'transform="translate(-6 -6)"/>')
    body.append(f'<path d="{road}" fill="none" stroke="#{DOTS}" stroke-width="7" '
                'stroke-linecap="round" stroke-dasharray="0 24"/>')
    body += _bridge(road_width)
    for name, x, y, size in sorted(pieces, key=lambda p: p[2] + p[3] / 2):
        body.append(f'<ellipse cx="{x:.0f}" cy="{y + size * 0.42:.0f}" rx="{size * 0.36:.0f}" '
                    f'ry="{size * 0.1:.0f}" fill="#000000" opacity="0.18" filter="url(#soft)"/>')
        if name.startswith("tree:"):
            body.append(_tree(name[5:], x, y, size))
            continue
        if name == "pine":
            body.append(_pine(x, y, size))
            continue
        body.append(f'<use href="#e-{name}" x="{x - size / 2:.1f}" y="{y - size / 2:.1f}" '
                    f'width="{size:.1f}" height="{size:.1f}"/>')
    land = LANDS[section][0]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{SECTION}" '
            f'viewBox="0 {view_top} {WIDTH} {view_height}" preserveAspectRatio="none">\n'
            f"<!-- Section {section} of the world map, counted from the bottom: the {land}. -->\n"
            f"{_defs(names)}\n" + "\n".join(body) + "\n</svg>\n")


def _bridge(road_width):
    """Planks over the river where the road crosses it."""
    river_y = RIVER_Y
    line = road_line()
    crossings = []
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        for target in (river_y - 10, river_y + 10):
            if (ay - target) * (by - target) < 0:
                crossings.append(((ax + bx) / 2, (ay + by) / 2))
    if not crossings:
        return []
    x = sum(c[0] for c in crossings) / len(crossings)
    y = sum(c[1] for c in crossings) / len(crossings)
    w = road_width + 22
    out = [f'<rect x="{x - w / 2:.0f}" y="{y - 46:.0f}" width="{w:.0f}" height="92" rx="6" '
           'fill="#a8672e" stroke="#6a3a17" stroke-width="3"/>']
    for k in range(8):
        py = y - 42 + k * 11
        out.append(f'<rect x="{x - w / 2 + 4:.0f}" y="{py:.0f}" width="{w - 8:.0f}" height="8" '
                   'rx="2" fill="#d39a5c"/>')
    for side in (-1, 1):
        out.append(f'<rect x="{x + side * (w / 2) - 4:.0f}" y="{y - 50:.0f}" width="8" '
                   'height="100" rx="4" fill="#7a4520"/>')
    return out


class _Atlas:
    """The sections of one of the map's atlases, drawn for a build."""

    def __init__(self, first, last):
        self.names = [f"map1-{k}" for k in range(first, last + 1)]
        self.sections = range(first, last + 1)

    def __call__(self, enlarge, build="mobile"):
        return {f"map1-{k}": section_svg(k, build) for k in self.sections}


# The three atlases of the map and the sections that each holds.
FAMILIES = {
    "worldMap1": _Atlas(1, 4),
    "worldMap2": _Atlas(5, 7),
    "worldMap3": _Atlas(8, 10),
}
INPUTS = [ROAD_FILE, EMOJI_FILE]
