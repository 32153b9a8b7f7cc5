"""The plain pieces: six glossy creatures of their own outline and colour, the burned piece and
the rainbow, each asleep, left out of a chain, waking, looking about, blinking and bursting; the
same pieces caged; and the glow and arrows under a bomb.
"""

import math

from .svg import (CRUST, EYE_DARK, PALETTE, Document, circle_points, ease_out, faded, frames,
                  moved, muted, number, rounded_polygon, squash, star_points, star_text)

# Each colour's outline, and where its face and its one highlight sit.
SHAPES = {
    "heart": {
        "path": ("M35 61 C20 51 7 41 7 26 C7 15 15 9 23 9 C29 9 33 12 35 17 C37 12 41 9 47 9 "
                 "C55 9 63 15 63 26 C63 41 50 51 35 61 Z"),
        "eyes": (8.5, 30), "mouth": 39, "shine": (20, 19, 6, 3.5, -35),
    },
    "star": {
        "path": rounded_polygon(star_points(35, 38, 31, 17), 6),
        "eyes": (7.5, 37), "mouth": 45, "shine": (27, 25, 4.5, 2.6, -50),
    },
    "triangle": {
        "path": rounded_polygon([(35, 6), (64, 59), (6, 59)], 11),
        "eyes": (8.5, 42), "mouth": 50, "shine": (27, 24, 3.2, 6, 30),
    },
    "drop": {
        "path": ("M35 5 C45 19 59 30 59 44 C59 56 48 64 35 64 C22 64 11 56 11 44 "
                 "C11 30 25 19 35 5 Z"),
        "eyes": (8.5, 43), "mouth": 52, "shine": (23, 36, 3.5, 6.5, 25),
    },
    "square": {
        "path": "M20 8 H50 Q62 8 62 20 V50 Q62 62 50 62 H20 Q8 62 8 50 V20 Q8 8 20 8 Z",
        "eyes": (9.5, 33), "mouth": 43, "shine": (18, 17, 6, 3, -40),
    },
    "flower": {"path": "", "eyes": (8, 35), "mouth": 43, "shine": (20, 20, 5.5, 3.2, -40)},
    "coal": {
        "path": rounded_polygon(circle_points(35, 37, 27, 8, turn=-80,
                                              wobble=[1, 0.86, 1.03, 0.9, 1, 0.88, 0.97, 0.92]),
                                9),
        "eyes": (8.5, 36), "mouth": 45, "shine": (22, 24, 5, 2.6, -35),
    },
    "ball": {
        "path": "M35 9 A27 27 0 1 1 34.99 9 Z",
        "eyes": (8.5, 34), "mouth": 44, "shine": (22, 21, 6.5, 3.5, -40),
    },
}


def _flower_path():
    petals = 6
    points = circle_points(35, 36, 22.5, petals, turn=-90 + 180 / petals)
    parts = [f"M{number(points[0][0])} {number(points[0][1])}"]
    for point in points[1:] + points[:1]:
        parts.append(f"A11.6 11.6 0 0 1 {number(point[0])} {number(point[1])}")
    return " ".join(parts) + " Z"


SHAPES["flower"]["path"] = _flower_path()
COLOUR_SHAPES = {1: "heart", 2: "star", 3: "triangle", 4: "drop", 5: "square", 6: "flower",
                 7: "coal"}
LOOK_FRAMES = 8
RAINBOW = ("ff5566", "ffc93a", "5fd644", "2fb8f5", "a55cf0", "ff7fcf")
RAINBOW_LINE = "4a2a7a"


def body(doc, shape, colours, gloss=0.75):
    """The shape lit from the upper left, with its dark line, highlight and soft shadow."""
    light, middle, shade, line = colours
    info = SHAPES[shape]
    fill = doc.radial((light, middle, shade))
    cx, cy, rx, ry, turn = info["shine"]
    markup = (f'<g filter="{doc.shadow()}"><path d="{info["path"]}" fill="{fill}" '
              f'stroke="#{line}" stroke-width="2.5" stroke-linejoin="round"/></g>')
    if shape == "flower":
        markup += (f'<circle cx="35" cy="37" r="12" fill="#{light}" opacity="0.45"/>')
    if gloss > 0:
        markup += (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" '
                   f'transform="rotate({turn} {cx} {cy})" fill="#ffffff" '
                   f'opacity="{number(gloss)}"/>')
    return markup


def eye(x, y, openness, look, line, size=1.0):
    """One eye: a closed arc while asleep, else a white with its pupil turned toward `look`."""
    if openness < 0.2:
        half, depth = 4.5 * size, 3.8 * size
        return (f'<path d="M{number(x - half)} {number(y - 1)} q{number(half)} {number(depth)} '
                f'{number(2 * half)} 0" fill="none" stroke="#{line}" '
                f'stroke-width="{number(max(1.5, 2.2 * size))}" stroke-linecap="round"/>')
    lx, ly = look
    pupil_x, pupil_y = x + lx * 1.9 * size, y + ly * 2.3 * size
    return (f'<g transform="translate(0 {number(y)}) scale(1 {number(openness)}) '
            f'translate(0 {number(-y)})">'
            f'<ellipse cx="{number(x)}" cy="{number(y)}" rx="{number(5.3 * size)}" '
            f'ry="{number(6.3 * size)}" fill="#ffffff" stroke="#{line}" '
            f'stroke-width="{number(max(1.1, 1.3 * size))}"/>'
            f'<circle cx="{number(pupil_x)}" cy="{number(pupil_y)}" r="{number(3.4 * size)}" '
            f'fill="#{EYE_DARK}"/>'
            f'<circle cx="{number(pupil_x - 1.2 * size)}" cy="{number(pupil_y - 1.4 * size)}" '
            f'r="{number(max(0.8, 1.2 * size))}" fill="#ffffff"/></g>')


def eyes(y, spread, openness, line, look=(0, 0), size=1.0):
    """A pair of eyes `spread` either side of the middle: the eyes of every face on the board."""
    return "".join(eye(35 + side * spread, y, openness, look, line, size) for side in (-1, 1))


def face(shape, line, openness=0.0, look=(0, 0), mouth="smile", cheeks=True):
    half, y = SHAPES[shape]["eyes"]
    mouth_y = SHAPES[shape]["mouth"]
    markup = eyes(y, half, openness, line, look)
    if cheeks:
        markup += "".join(f'<ellipse cx="{number(35 + side * (half + 4.5))}" '
                          f'cy="{number(y + 6)}" rx="3.4" ry="2.1" fill="#ff5f9a" '
                          f'opacity="0.35"/>' for side in (-1, 1))
    if mouth == "smile":
        markup += (f'<path d="M32 {number(mouth_y)} q3 2.2 6 0" fill="none" stroke="#{line}" '
                   f'stroke-width="1.8" stroke-linecap="round"/>')
    elif mouth == "open":
        markup += (f'<path d="M31 {number(mouth_y - 1)} q4 5.5 8 0 z" fill="#{line}" '
                   f'stroke="#{line}" stroke-width="1.2" stroke-linejoin="round"/>')
    elif mouth == "o":
        markup += (f'<ellipse cx="35" cy="{number(mouth_y)}" rx="2.6" ry="3.2" '
                   f'fill="#{line}"/>')
    return markup


def look_direction(frame):
    """Frame 0 looks up, and each next frame turns 45 degrees clockwise."""
    angle = math.radians(frame * 45)
    return math.sin(angle), -math.cos(angle)


def creature(doc, shape, colours, openness=0.0, look=(0, 0), sx=1.0, sy=1.0, mouth=None,
             gloss=0.75, decor=""):
    """A whole piece: body, face and anything it wears, squashed as a whole."""
    if mouth is None:
        mouth = "open" if openness >= 0.6 else "smile"
    markup = body(doc, shape, colours, gloss) + decor + face(shape, colours[3], openness, look,
                                                            mouth)
    return squash(markup, sx, sy)


# How a piece wakes when chained, and falls asleep again when let go.
WAKE = [(0.0, 1.0, 1.0), (0.45, 0.95, 1.08), (1.0, 1.05, 0.95), (1.0, 1, 1)]
SLEEP = [(1.0, 1, 1), (0.55, 1.04, 0.96), (0.15, 0.98, 1.02), (0.0, 1, 1)]
BLINK = [1.0, 0.0, 1.0]
SPLASH_FRAMES = 7
DIM_SCALE = 0.88


def family(stem, make, states):
    """Pictures named "gems/" + stem + state + "_" + frame for each state's list of drawings."""
    pictures = {}
    for state, drawings in states.items():
        for index, drawing in enumerate(drawings):
            pictures[f"gems/{stem}{state}_{index:02d}"] = make(drawing)
    return pictures


def piece_states(enlarge, shape, colours, dimmed_colours, decor=""):
    """The skins of a plain piece: asleep, left out, waking, looking, blinking."""

    def make(pose):
        doc = Document(enlarge=enlarge)
        kind = pose[0]
        if kind == "sleep":
            doc.add(creature(doc, shape, colours, decor=decor))
        elif kind == "dim":
            # Smaller and dull, so that it steps back from the chain also without colour.
            left_out = creature(doc, shape, dimmed_colours, gloss=0.15, decor=decor)
            doc.add(faded(moved(left_out, scale=DIM_SCALE), 0.9))
        elif kind == "wake":
            openness, sx, sy = pose[1]
            doc.add(creature(doc, shape, colours, openness, sx=sx, sy=sy, decor=decor))
        elif kind == "look":
            doc.add(creature(doc, shape, colours, 1.0, look_direction(pose[1]), decor=decor))
        elif kind == "blink":
            doc.add(creature(doc, shape, colours, pose[1], decor=decor))
        return doc.text()

    return make, {
        "-sleep": [("sleep",)],
        "-dim": [("dim",)],
        "-select": [("wake", step) for step in WAKE],
        "-deselect": [("wake", step) for step in SLEEP],
        "-look": [("look", frame) for frame in range(LOOK_FRAMES)],
        "-idle": [("blink", openness) for openness in BLINK],
    }


def splash(enlarge, shape, colours, offset=(0, 0)):
    """A piece bursting into drops of its own colour, over a widening ring."""
    light, middle, shade, line = colours
    pictures = []
    for t in frames(SPLASH_FRAMES):
        doc = Document(110, 110, offset, enlarge)
        grow = 1 + 0.3 * ease_out(t)
        if t < 0.5:
            popped = creature(doc, shape, colours, 0.0, mouth="o")
            doc.add(faded(moved(popped, scale=grow), 1 - t * 2))
        ring = 18 + 20 * ease_out(t)
        if t > 0:
            doc.add(f'<circle cx="35" cy="35" r="{number(ring)}" fill="none" stroke="#{light}" '
                    f'stroke-width="{number(5 * (1 - t) + 0.5)}" '
                    f'opacity="{number(0.9 * (1 - t))}"/>')
        fill = doc.radial((light, middle, shade))
        for index in range(8):
            angle = math.radians(index * 45 + 20)
            reach = 12 + 24 * ease_out(t)
            size = 6.5 * (1 - 0.75 * t) * (0.8 if index % 2 else 1)
            x = 35 + reach * math.cos(angle)
            y = 35 + reach * math.sin(angle) + 6 * t * t
            doc.add(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(size)}" '
                    f'fill="{fill}" stroke="#{line}" stroke-width="1.2" '
                    f'opacity="{number(0 if t == 0 else 1 - t * 0.7)}"/>')
        pictures.append(doc.text())
    return pictures


def gem(colour, enlarge):
    """Every skin of the plain piece of a colour, its burst included."""
    colours = PALETTE[colour]
    shape = COLOUR_SHAPES[colour]
    decor = _embers() if colour == 7 else ""
    make, states = piece_states(enlarge, shape, colours, muted(colours), decor)
    pictures = family(f"gem{colour}", make, states)
    for index, text in enumerate(splash(enlarge, shape, colours)):
        pictures[f"gems/gem{colour}-splash_{index:02d}"] = text
    return pictures


def _embers():
    return ('<path d="M14 44 l5 3 l-1 5 M55 42 l-4 4 l3 4 M30 58 l5 -3 l4 3" fill="none" '
            'stroke="#ff8a2a" stroke-width="1.6" stroke-linecap="round" opacity="0.9"/>')


def rainbow(enlarge):
    """The rainbow: a ball of every colour that wakes and looks like the others, and shimmers."""

    def ball(doc, openness, look=(0, 0), sx=1.0, sy=1.0, sweep=None):
        clip = doc.id("ball")
        doc.defs.append(f'<clipPath id="{clip}"><path d="{SHAPES["ball"]["path"]}"/></clipPath>')
        wedges = []
        for index, colour in enumerate(RAINBOW * 2):
            start = math.radians(index * 30 - 90)
            end = math.radians(index * 30 - 60)
            wedges.append(f'<path d="M35 36 L{number(35 + 40 * math.cos(start))} '
                          f'{number(36 + 40 * math.sin(start))} L{number(35 + 40 * math.cos(end))}'
                          f' {number(36 + 40 * math.sin(end))} Z" fill="#{colour}"/>')
        shine = doc.radial(("ffffff", "ffffff", "35205e"), stops=(0, 0.35, 1))
        sweep_band = ""
        if sweep is not None:
            sweep_band = (f'<rect x="{number(sweep - 6)}" y="0" width="12" height="80" '
                          f'fill="#ffffff" opacity="0.55" transform="rotate(25 35 36)"/>')
        markup = (f'<g filter="{doc.shadow()}"><g clip-path="url(#{clip})">{"".join(wedges)}'
                  f'<rect x="0" y="0" width="70" height="70" fill="{shine}" opacity="0.45"/>'
                  f'{sweep_band}</g>'
                  f'<path d="{SHAPES["ball"]["path"]}" fill="none" stroke="#{RAINBOW_LINE}" '
                  f'stroke-width="2.5"/></g>'
                  f'<ellipse cx="22" cy="21" rx="6.5" ry="3.5" transform="rotate(-40 22 21)" '
                  f'fill="#ffffff" opacity="0.8"/>'
                  f'<circle cx="35" cy="38" r="13" fill="#ffffff" opacity="0.35"/>')
        markup += face("ball", RAINBOW_LINE, openness, look,
                       "open" if openness >= 0.6 else "smile")
        return squash(markup, sx, sy)

    def make(pose):
        doc = Document(enlarge=enlarge)
        kind, value = pose
        if kind == "sleep":
            doc.add(ball(doc, 0.0, sweep=value))
        elif kind == "wake":
            openness, sx, sy = value
            doc.add(ball(doc, openness, sx=sx, sy=sy))
        elif kind == "look":
            doc.add(ball(doc, 1.0, look_direction(value)))
        return doc.text()

    # The shimmer starts and ends without its band, so a shimmer played once comes to rest.
    sweeps = [None, 0, 14, 28, 42, 56, None]
    pictures = family("rainbow", make, {
        "-sleep": [("sleep", sweep) for sweep in sweeps],
        "-select": [("wake", step) for step in WAKE],
        "-deselect": [("wake", step) for step in SLEEP],
        "-look": [("look", frame) for frame in range(LOOK_FRAMES)],
    })
    return pictures


def cage_bars(doc, colours=CRUST):
    """Biscuit bars over a caged piece; the piece shows between them."""
    light, _, shade, line = colours
    fill = doc.linear((light, shade), x2=1, y2=0)
    bars = "".join(
        f'<rect x="{x - 2.6}" y="7" width="5.2" height="56" rx="2.6" fill="{fill}" '
        f'stroke="#{line}" stroke-width="1.4"/>' for x in (24, 46))
    frame = (f'<rect x="7" y="7" width="56" height="56" rx="11" fill="none" stroke="#{line}" '
             f'stroke-width="7.5"/><rect x="7" y="7" width="56" height="56" rx="11" fill="none" '
             f'stroke="{doc.linear((light, shade))}" stroke-width="4.5"/>')
    return f'<g filter="{doc.shadow(1.2, 1.5, 0.3)}">{bars}{frame}</g>'


def captured(colour, enlarge):
    """A caged piece: the piece, a little smaller, behind the bars; it rattles now and then."""
    shape = COLOUR_SHAPES[colour]
    colours = PALETTE[colour]

    def make(pose):
        doc = Document(enlarge=enlarge)
        kind, value = pose
        shake = 0.0
        openness = 0.0
        if kind == "rattle":
            shake = value
        elif kind == "wake":
            openness = value
        if kind == "dim":
            # Left out, the cage steps back with its piece.
            inner = creature(doc, shape, muted(colours), gloss=0.15)
            doc.add(faded(moved(inner, dy=2, scale=0.8 * DIM_SCALE), 0.9))
            doc.add(moved(cage_bars(doc, muted(CRUST)), scale=DIM_SCALE))
            return doc.text()
        inner = creature(doc, shape, colours, openness)
        doc.add(moved(inner, dx=shake, dy=2, scale=0.8))
        doc.add(moved(cage_bars(doc), dx=shake * 0.4))
        return doc.text()

    return family(f"captured{colour}", make, {
        "-sleep": [("rattle", shift) for shift in (0, -2.2, 2.2, -1.6, 1.2, 0)],
        "-dim": [("dim", 0)],
        "-select": [("wake", openness) for openness in (0.0, 0.5, 1.0, 1.0)],
        "-deselect": [("wake", openness) for openness in (1.0, 0.5, 0.1, 0.0)],
    })


def padlock(enlarge):
    """The lock that holds a cage in place, shown low on the cell. It is large and dark-edged, so
    that a cage without it (one that floats about the board) reads apart at the web's cell size."""
    doc = Document(46, 46, enlarge=enlarge)
    gold = doc.radial((CRUST[0], CRUST[1], CRUST[2]))
    lock = (f'<path d="M29 36 v-5 a6 6 0 0 1 12 0 v5" fill="none" stroke="#{CRUST[3]}" '
            f'stroke-width="5.5"/><path d="M29 36 v-5 a6 6 0 0 1 12 0 v5" fill="none" '
            f'stroke="#fff1c6" stroke-width="2.2"/>'
            f'<rect x="25" y="34" width="20" height="15" rx="4" fill="{gold}" '
            f'stroke="#{CRUST[3]}" stroke-width="2.2"/>'
            f'<circle cx="35" cy="40" r="2.5" fill="#{CRUST[3]}"/>'
            f'<rect x="34" y="40" width="2" height="5.5" rx="1" fill="#{CRUST[3]}"/>')
    doc.add(f'<g filter="{doc.shadow(1, 1.5, 0.5)}">'
            f'{moved(lock, dy=2, scale=1.3, about=(35, 41))}</g>')
    doc.shift = (doc.width / 2 - 35, doc.height / 2 - 41)
    return {"gems/captured": doc.text()}


def bombs(enlarge):
    """What a bomb shows under its piece: a pulsing glow, and arrows along its line (drawn
    upright; the game turns them to the bomb's line)."""
    pictures = {}
    pulses = [0.0, 0.35, 0.7, 1.0, 0.7, 0.35]
    for index, pulse in enumerate(pulses):
        doc = Document(100, 100, enlarge=enlarge)
        light = doc.glow("fff6b0", (0.95, 0.65, 0))
        doc.add(f'<circle cx="35" cy="35" r="{number(38 + 5 * pulse)}" fill="{light}" '
                f'opacity="{number(0.6 + 0.35 * pulse)}"/>')
        pictures[f"gems/bomb-glow_{index:02d}"] = doc.text()
        doc = Document(100, 100, enlarge=enlarge)
        reach = 2.5 * math.sin(math.pi * index / len(pulses))
        for direction in (-1, 1):
            tip = 35 + direction * (40 + reach)
            base = 35 + direction * (25 + reach)
            arrow = (f'M35 {number(tip)} L{number(48)} {number(base)} L41 {number(base)} '
                     f'L41 {number(base - direction * 6)} L29 {number(base - direction * 6)} '
                     f'L29 {number(base)} L22 {number(base)} Z')
            doc.add(f'<path d="{arrow}" fill="#ffffff" stroke="#3a1f5c" stroke-width="2.4" '
                    f'stroke-linejoin="round"/>')
            doc.add(f'<path d="{arrow}" fill="#fff2a8" opacity="{number(0.5 * pulses[index])}"/>')
        pictures[f"gems/bomb-arrows_{index:02d}"] = doc.text()
    return pictures


# The lines of the bombs, as turns from upright, in degrees.
BOMB_LINES = {"rowBomb": (90,), "columnBomb": (0,), "leftDiagonalBomb": (135,),
              "rightDiagonalBomb": (45,), "crossBomb": (0, 90)}
GLINT_FRAMES = 5


def _glint(doc, colours, t, turn):
    """A spark that runs along a bomb's line through the piece, drawn for one moment `t`."""
    light = colours[0]
    y = 35 - 24 + 48 * ease_out(t)
    size = 3 + 9 * math.sin(math.pi * t)
    trail = doc.linear((light, "ffffff"), opacities=(0, 0.8))
    streak = (f'<rect x="33" y="{number(max(8.0, y - 18))}" width="4" '
              f'height="{number(min(18.0, y - 8) + 0.01)}" rx="2" fill="{trail}"/>')
    spark = (f'<polygon points="{star_text(35, y, size, 0.28, 4)}" fill="#ffffff" '
             f'stroke="#{light}" stroke-width="1.2" stroke-linejoin="round"/>'
             f'<circle cx="35" cy="{number(y)}" r="{number(size * 0.9)}" '
             f'fill="{doc.glow(light, (0.8, 0.4, 0))}"/>')
    return moved(streak + spark, turn=turn)


def bomb_looks(enlarge):
    """What a chained bomb shows now and then on top of its piece, a spark running along its
    line; and the burst of a cross bomb, the piece's own splash with a flash along both lines."""
    pictures = {}
    for colour, colours in PALETTE.items():
        for bomb, turns in BOMB_LINES.items():
            for index, t in enumerate(frames(GLINT_FRAMES)):
                doc = Document(76, 76, enlarge=enlarge)
                doc.add("".join(_glint(doc, colours, t, turn) for turn in turns))
                pictures[f"gems/{bomb}{colour}-idle_{index:02d}"] = doc.text()
        for index, (text, t) in enumerate(zip(splash(enlarge, COLOUR_SHAPES[colour], colours),
                                              frames(SPLASH_FRAMES))):
            flash = doc_flash(enlarge, colours[0], t)
            pictures[f"gems/crossBomb{colour}-splash_{index:02d}"] = text.replace(
                "</svg>", flash + "</svg>")
    return pictures


def doc_flash(enlarge, light, t):
    """Light along a row and a column from the middle of the cell, growing and fading; nothing
    yet in the first frame, which shows the piece as it was."""
    doc = Document(110, 110, enlarge=enlarge)
    if t == 0:
        return ""
    reach = 20 + 36 * ease_out(t)
    fade = 1 - t * t
    bars = ""
    for width, colour, opacity in ((12 * fade + 2, light, 0.7 * fade), (4 * fade + 1, "ffffff",
                                                                         0.95 * fade)):
        for horizontal in (True, False):
            x, y, w, h = ((35 - reach, 35 - width / 2, 2 * reach, width) if horizontal else
                          (35 - width / 2, 35 - reach, width, 2 * reach))
            bars += (f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" '
                     f'height="{number(h)}" rx="{number(width / 2)}" fill="#{colour}" '
                     f'opacity="{number(opacity)}"/>')
    # Placed as the splash's own drawing is, and free of gradients, so that it needs no
    # definitions of its own inside the splash's picture.
    return (f'<g transform="translate({number(doc.shift[0])} {number(doc.shift[1])})">'
            f'{bars}</g>')
