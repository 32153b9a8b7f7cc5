"""The board's frame and its effects: the cell tiles and the biscuit crust around the playing
area, the marks under the exits, the chain line, the glows, streaks and blast hints of bombs, the
particles, the clicks and sparkles and the praise badges.

Light pictures that the game tints (the chain line, the particles) are drawn white, so that the
tint gives them their colour.
"""

import math

from .pieces import COLOUR_SHAPES, SHAPES
from .svg import BOARD, CRUST, PALETTE, Document, ease_out, frames, number, star_text

EDGE = 12
# The crust across its width: a rounded bar lit along its middle, the same from either side, so
# that a piece of it matches its neighbours however the layout turns it.
CRUST_TUBE = (CRUST[3], CRUST[2], CRUST[1], CRUST[0], CRUST[1], CRUST[2], CRUST[3])
CRUST_STOPS = (0.04, 0.17, 0.36, 0.5, 0.64, 0.83, 0.96)
RAINBOW_BADGE = ("ff5566", "ffc93a", "5fd644", "2fb8f5", "a55cf0")


def board(enlarge):
    """The tiles under the cells and the crust around them. An edge piece is drawn for the top
    left of its place; the layout puts and turns it."""
    pictures = {}
    for name, tone, rim in (("boardBack", BOARD[1], BOARD[2]), ("boardBackLight", BOARD[0],
                                                                  BOARD[1])):
        doc = Document(70, 70, enlarge=enlarge)
        doc.add(f'<rect x="0" y="0" width="70" height="70" fill="#{tone}"/>'
                f'<rect x="2.5" y="2.5" width="65" height="65" rx="9" fill="none" '
                f'stroke="#{rim}" stroke-width="1.5" opacity="0.7"/>'
                f'<rect x="4" y="4" width="62" height="30" rx="8" fill="#ffffff" opacity="0.03"/>')
        pictures[f"frame/{name}"] = doc.text()
    for name, width, height in (("horizontalEdge", 70, EDGE), ("verticalEdge", EDGE, 70)):
        doc = Document(width, height, enlarge=enlarge)
        doc.shift = (0, 0)
        across = (0, 1) if width > height else (1, 0)
        crust_across = doc.linear(CRUST_TUBE, x2=across[0], y2=across[1], stops=CRUST_STOPS)
        doc.add(f'<rect x="0" y="0" width="{width}" height="{height}" fill="{crust_across}"/>')
        pictures[f"frame/{name}"] = doc.text()
    # Both corners bend the crust round the point at their bottom right: an exterior one round a
    # cell's corner, an interior one round a hole's. The layout turns them into place.
    for name, mitre in (("exteriorCorner", ""), ("interiorCorner", f'<rect width="{EDGE}" '
                                                 f'height="{EDGE}" fill="#{CRUST[3]}"/>')):
        doc = Document(EDGE, EDGE, enlarge=enlarge)
        doc.shift = (0, 0)
        bend = doc.radial(CRUST_TUBE, cx=1, cy=1, r=1, stops=CRUST_STOPS)
        doc.add(f'{mitre}<path d="M{EDGE} 0 A{EDGE} {EDGE} 0 0 0 0 {EDGE} H{EDGE} Z" '
                f'fill="{bend}"/>')
        pictures[f"frame/{name}"] = doc.text()
    doc = Document(44, 22, enlarge=enlarge)
    doc.shift = (22 - 35, 11 - 11)
    doc.add(f'<path d="M19 3 H51 Q54 3 52 6 L37 19 Q35 21 33 19 L18 6 Q16 3 19 3 Z" '
            f'fill="{doc.linear(("c4f78a", "52c93a", "238f2a"))}" stroke="#125a1c" '
            f'stroke-width="1.8" stroke-linejoin="round"/>'
            f'<path d="M24 6 H40" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" '
            f'opacity="0.7"/>')
    pictures["frame/exitColumn"] = doc.text()
    return pictures


def chain_line(enlarge):
    """The line between two chained pieces, upright, with sparks running along it."""
    pictures = {}
    length = 84
    for index, t in enumerate(frames(7)[:-1]):
        doc = Document(18, length, enlarge=enlarge)
        doc.shift = (9 - 35, 0)
        soft = doc.linear(("ffffff", "ffffff", "ffffff"), x2=1, y2=0, opacities=(0, 0.6, 0))
        doc.add(f'<rect x="26" y="0" width="18" height="{length}" rx="9" fill="{soft}"/>'
                f'<rect x="31.5" y="2" width="7" height="{length - 4}" rx="3.5" fill="#ffffff"/>')
        for spark in range(4):
            y = (spark / 4 + t / 6 * 4 / 4) % 1 * length
            doc.add(f'<circle cx="35" cy="{number(y)}" r="2.6" fill="#ffffff" opacity="0.95"/>'
                    f'<circle cx="35" cy="{number(y)}" r="5" fill="#ffffff" opacity="0.3"/>')
        pictures[f"gems/connectLine_{index:02d}"] = doc.text()
    return pictures


def bomb_lights(enlarge):
    """A line bomb's streak and its blast hint for each colour, drawn upright; the game
    stretches them along the bomb's line."""
    pictures = {}
    for colour, (light, middle, shade, line) in PALETTE.items():
        if colour <= 6:
            doc = Document(40, 40, enlarge=enlarge)
            core = doc.glow("ffffff", (1, 0.9, 0), stops=(0, 0.3, 1))
            tint = doc.glow(middle, (0.9, 0.6, 0))
            doc.add(f'<ellipse cx="35" cy="35" rx="20" ry="20" fill="{tint}"/>'
                    f'<ellipse cx="35" cy="35" rx="7" ry="20" fill="{core}"/>')
            pictures[f"effects/rc-bomb{colour}"] = doc.text()
        doc = Document(62, 40, enlarge=enlarge)
        band = doc.linear((light, middle, light), x2=1, y2=0, opacities=(0, 0.55, 0))
        edge = doc.linear((light, light), x2=1, y2=0, opacities=(0.9, 0.9))
        doc.add(f'<rect x="4" y="15" width="62" height="40" fill="{band}"/>'
                f'<rect x="33" y="15" width="4" height="40" fill="{edge}" opacity="0.7"/>')
        pictures[f"effects/bomb-hint{colour}"] = doc.text()
    doc = Document(110, 110, enlarge=enlarge)
    doc.add(f'<circle cx="35" cy="35" r="54" fill="{doc.glow("fff6c8", (0.95, 0.55, 0))}"/>')
    pictures["effects/glow"] = doc.text()
    return pictures


def particles(enlarge):
    """Particle textures, white so that each effect colours them."""
    pictures = {}
    doc = Document(18, 18, enlarge=enlarge)
    doc.add(f'<circle cx="35" cy="35" r="9" fill="{doc.glow("ffffff", (1, 0.7, 0))}"/>')
    pictures["particles/trailing"] = doc.text()
    doc = Document(24, 24, enlarge=enlarge)
    doc.add(f'<polygon points="{star_text(35, 36, 11, 0.5)}" fill="#ffffff" stroke="#fff3c0" '
            f'stroke-width="1" stroke-linejoin="round"/>')
    pictures["particles/starParticle"] = doc.text()
    doc = Document(26, 26, enlarge=enlarge)
    doc.add(f'<polygon points="{star_text(35, 35, 12, 0.3)}" fill="#ffffff"/>'
            f'<circle cx="35" cy="35" r="4" fill="#ffffff"/>')
    pictures["particles/hitBoss"] = doc.text()
    doc = Document(12, 28, enlarge=enlarge)
    doc.add(f'<ellipse cx="35" cy="35" rx="5" ry="13" fill="{doc.glow("ffffff", (1, 0.6, 0))}"/>')
    pictures["particles/showLine"] = doc.text()
    return pictures


def sparkles(enlarge):
    """One-shot rings and sparkles: a click, the mark that flies to make a bomb, the wand."""
    pictures = {}
    for index, t in enumerate(frames(6)):
        doc = Document(90, 90, enlarge=enlarge)
        doc.add(f'<circle cx="35" cy="35" r="{number(14 + 26 * ease_out(t))}" fill="none" '
                f'stroke="#ffffff" stroke-width="{number(5 * (1 - t) + 0.5)}" '
                f'opacity="{number(1 - t)}"/>')
        pictures[f"gems/click-effect_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(7)[:-1]):
        doc = Document(60, 60, enlarge=enlarge)
        turn = t * 60
        doc.add(f'<circle cx="35" cy="35" r="20" fill="{doc.glow("fff3a0", (0.9, 0.4, 0))}"/>'
                f'<polygon points="{star_text(35, 35, 15 + 2 * math.sin(math.pi * t * 2), 0.42)}" '
                f'fill="#fff6c0" stroke="#e59400" stroke-width="1.6" stroke-linejoin="round" '
                f'transform="rotate({number(turn)} 35 35)"/>')
        pictures[f"gems/bonus-effect_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(8)):
        doc = Document(100, 100, enlarge=enlarge)
        for star in range(8):
            angle = math.radians(star * 45 + 20 * t)
            reach = 6 + 30 * ease_out(t)
            size = 6 * math.sin(math.pi * min(1, t * 1.2)) + 1
            x, y = 35 + reach * math.cos(angle), 35 + reach * math.sin(angle)
            doc.add(f'<polygon points="{star_text(x, y, size)}" '
                    f'fill="#ffffff" stroke="#c78bff" stroke-width="1" '
                    f'opacity="{number(1 - t * 0.8)}"/>')
        doc.add(f'<circle cx="35" cy="35" r="{number(26 * math.sin(math.pi * t))}" '
                f'fill="{doc.glow("e8d0ff", (0.9, 0.5, 0))}"/>')
        pictures[f"helpers/colorEffect_{index:02d}"] = doc.text()
    return pictures


def messages(enlarge):
    """The praise badges after a long chain: a ribbon in the chain's colour with as many stars as
    the praise level, the top level's in every colour. They carry no words, so they need no
    language."""
    pictures = {}
    kinds = [(colour, level) for colour in PALETTE for level in (1, 2, 3)]
    kinds += [(0, level) for level in (1, 2, 3, 4)]
    for colour, level in kinds:
        doc = Document(180, 110, enlarge=enlarge)
        if colour == 0:
            ribbon = doc.linear(RAINBOW_BADGE, x2=1, y2=0)
            line = "4a2a7a"
        else:
            light, middle, shade, line = PALETTE[colour]
            ribbon = doc.linear((light, middle, shade))
        shape = COLOUR_SHAPES.get(colour)
        doc.add(f'<g filter="{doc.shadow(2, 3, 0.35)}">'
                f'<path d="M-45 22 H-25 L-33 34 L-25 46 H-45 Z M115 22 H95 L103 34 L95 46 H115 Z"'
                f' fill="{ribbon}" stroke="#{line}" stroke-width="2.4" stroke-linejoin="round"/>'
                f'<rect x="-32" y="12" width="134" height="44" rx="14" fill="{ribbon}" '
                f'stroke="#{line}" stroke-width="3"/></g>'
                f'<rect x="-26" y="16" width="122" height="12" rx="6" fill="#ffffff" '
                f'opacity="0.35"/>')
        count = level if colour else min(level, 3)
        for index in range(count):
            x = 35 + (index - (count - 1) / 2) * 34
            gold = doc.radial(("fff7a8", "ffd21f", "e59400"))
            doc.add(f'<polygon points="{star_text(x, 35, 15)}" fill="{gold}" '
                    f'stroke="#8f5600" stroke-width="2" stroke-linejoin="round"/>')
        if colour == 0 and level == 4:
            doc.add('<path d="M15 10 L22 -8 L35 4 L48 -8 L55 10 Z" fill="#ffd21f" '
                    'stroke="#8f5600" stroke-width="2" stroke-linejoin="round"/>')
        if shape:
            for side in (-1, 1):
                doc.add(f'<g transform="translate({35 + side * 80} 35) scale(0.22) '
                        f'translate(-35 -35)"><path d="{SHAPES[shape]["path"]}" '
                        f'fill="#{PALETTE[colour][0]}" stroke="#{line}" stroke-width="6"/></g>')
        pictures[f"messages/message{colour}-{level}"] = doc.text()
    return pictures
