"""The pieces that act on their own: the cruller that turns its ring, the ghost, the coffee cup
to collect, the fire pot and what it burns, the cannon, the pancake chef, the gingerbread man,
the countdown bomb and the magician's glasses. A piece that has a colour wears its colour's
outline, so that it chains as plainly as a plain piece.
"""

import math

from . import pieces
from .obstacles import pancake, poof
from .pieces import COLOUR_SHAPES, SHAPES, creature, eyes, family, splash
from .svg import (CREAM, METAL, PALETTE, Document, ease_out, faded, frames, moved,
                  number, squash, star_text)

GLAZE = ("ffe9b8", "f2b45c", "c27a2a", "6e3a10")
GHOST = ("ffffff", "eef0ff", "b9bde8", "4b4f8a")
FLAME = ("fff6a0", "ffb42a", "f0541e", "8a1e08")
COFFEE = ("ffffff", "f4efe6", "c9bca8", "5a4030")
GINGER = ("f7c27a", "d98a3e", "a85a22", "5a2a0a")
CANNON = ("8a90b8", "4a5080", "2a2e55", "14162e")


def cruller(doc, turn=0.0, shine=None):
    """A glazed ring doughnut with twisted ridges; `turn` turns the ridges (degrees)."""
    dough = doc.radial(GLAZE[:3])
    ridges = ""
    for index in range(10):
        angle = math.radians(index * 36 + turn)
        x1, y1 = 35 + 14 * math.cos(angle), 35 + 14 * math.sin(angle)
        x2, y2 = 35 + 26 * math.cos(angle + 0.35), 35 + 26 * math.sin(angle + 0.35)
        ridges += (f'<path d="M{number(x1)} {number(y1)} L{number(x2)} {number(y2)}" '
                   f'stroke="#{GLAZE[2]}" stroke-width="2" stroke-linecap="round" opacity="0.8"/>')
    markup = (f'<g filter="{doc.shadow()}"><path d="M35 7 A28 28 0 1 1 34.99 7 Z M35 23 '
              f'A12 12 0 1 0 35.01 23 Z" fill="{dough}" fill-rule="evenodd" stroke="#{GLAZE[3]}"'
              f' stroke-width="2.4"/></g>{ridges}'
              f'<path d="M14 24 Q20 12 32 10" fill="none" stroke="#ffffff" stroke-width="3" '
              f'stroke-linecap="round" opacity="0.7"/>'
              f'<circle cx="35" cy="35" r="12" fill="none" stroke="#{GLAZE[3]}" '
              f'stroke-width="1.5"/>')
    if shine is not None:
        angle = math.radians(shine)
        markup += (f'<circle cx="{number(35 + 20 * math.cos(angle))}" '
                   f'cy="{number(35 + 20 * math.sin(angle))}" r="3" fill="#ffffff" '
                   f'opacity="0.9"/>')
    return markup


def carousel(enlarge):
    offset = (0, -1)

    def rest(pose):
        doc = Document(offset=offset, enlarge=enlarge)
        kind, value = pose
        doc.add(cruller(doc, turn=value if kind == "spin" else 0,
                        shine=value if kind == "shine" else None))
        return doc.text()

    return family("carusel", rest, {
        "-idle": [("shine", None)] + [("shine", a) for a in (200, 240, 280, 320)]
        + [("shine", None)],
        "-spin": [("spin", a) for a in range(0, 361, 45)],
    }) | poof("carusel0", enlarge, offset, cruller, GLAZE)


def ghost_body(doc, float_y=0.0, face="", mouth=""):
    fill = doc.radial(GHOST[:3])
    wave = "".join(f"Q{x + 3.5} {number(66 + (2 if i % 2 else -2))} {x + 7} 62 "
                   for i, x in enumerate(range(13, 57, 7)))
    markup = (f'<g filter="{doc.shadow(2, 4, 0.3)}"><path d="M13 62 V32 Q13 9 35 9 '
              f'Q57 9 57 32 V62 {wave.strip()} Z" fill="{fill}" stroke="#{GHOST[3]}" '
              f'stroke-width="2.2" stroke-linejoin="round"/></g>'
              f'<ellipse cx="24" cy="19" rx="6" ry="3.3" transform="rotate(-35 24 19)" '
              f'fill="#ffffff" opacity="0.9"/>{face}{mouth}'
              f'<ellipse cx="22" cy="40" rx="3.5" ry="2.2" fill="#ff8ac0" opacity="0.4"/>'
              f'<ellipse cx="48" cy="40" rx="3.5" ry="2.2" fill="#ff8ac0" opacity="0.4"/>')
    return moved(markup, dy=float_y)


def ghost(enlarge):
    """The ghost that floats about and takes pieces; a match beside it leaves it dizzy."""
    pictures = {}

    def rest(t):
        doc = Document(offset=(0, -2), enlarge=enlarge)
        awake = eyes(32, 8, 1.0, GHOST[3], size=0.79)
        mouth = f'<ellipse cx="35" cy="44" rx="3" ry="{number(2 + 1.5 * math.sin(math.pi * t))}"'
        mouth += f' fill="#{GHOST[3]}"/>'
        doc.add(ghost_body(doc, -4 * math.sin(math.pi * t), awake, mouth))
        return doc.text()

    pictures.update(family("monster", rest, {"-idle": frames(7)}))
    for index, t in enumerate(frames(8)):
        doc = Document(100, 100, (1, -6), enlarge)
        dizzy = "".join(
            f'<path d="M{35 + side * 8 - 4} 28 l8 8 M{35 + side * 8 + 4} 28 l-8 8" '
            f'stroke="#{GHOST[3]}" stroke-width="2.2" stroke-linecap="round"/>' for side in (-1, 1))
        doc.add(ghost_body(doc, 0, dizzy, f'<path d="M29 46 q3 -3 6 0 q3 3 6 0" fill="none" '
                                          f'stroke="#{GHOST[3]}" stroke-width="2"/>'))
        for star in range(3):
            angle = math.radians(t * 360 + star * 120)
            x, y = 35 + 20 * math.cos(angle), 6 + 6 * math.sin(angle)
            doc.add(f'<polygon points="{star_text(x, y, 5.5)}" fill="#ffd21f" '
                    f'stroke="#8f5600" stroke-width="1"/>')
        pictures[f"gems/monster-stun_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(7)):
        doc = Document(110, 110, (2, -1), enlarge)
        lunge = math.sin(math.pi * t)
        glare = "".join(f'<path d="M{35 + s * 8 - 5} {27 + 2} l10 {-3 * s}" stroke="#{GHOST[3]}"'
                        f' stroke-width="2.4" stroke-linecap="round"/>' for s in (-1, 1))
        glare += eyes(33, 8, 1.0, GHOST[3], size=0.7)
        mouth = (f'<ellipse cx="35" cy="47" rx="{number(5 + 4 * lunge)}" '
                 f'ry="{number(3 + 5 * lunge)}" fill="#{GHOST[3]}"/>')
        doc.add(moved(ghost_body(doc, 0, glare, mouth), scale=1 + 0.25 * lunge))
        pictures[f"gems/monster-attack_{index:02d}"] = doc.text()
    pictures.update(poof("monster0", enlarge, (0, -2), lambda doc: ghost_body(
        doc, 0, eyes(32, 8, 1.0, GHOST[3], size=0.79)), GHOST))
    return pictures


def cup(doc, steam=0.0):
    """A coffee cup with a saucer and a curl of steam."""
    china = doc.radial(COFFEE[:3])
    markup = (f'<g filter="{doc.shadow()}">'
              f'<ellipse cx="35" cy="58" rx="25" ry="6" fill="{china}" stroke="#{COFFEE[3]}" '
              f'stroke-width="2"/>'
              f'<path d="M50 32 q12 0 10 10 q-2 8 -12 8" fill="none" stroke="#{COFFEE[3]}" '
              f'stroke-width="5.5"/><path d="M50 32 q12 0 10 10 q-2 8 -12 8" fill="none" '
              f'stroke="#ffffff" stroke-width="2.5"/>'
              f'<path d="M14 28 H52 Q52 56 33 56 Q14 56 14 28 Z" fill="{china}" '
              f'stroke="#{COFFEE[3]}" stroke-width="2.2" stroke-linejoin="round"/></g>'
              f'<ellipse cx="33" cy="29" rx="18" ry="4" fill="#7b4a2d" stroke="#{COFFEE[3]}" '
              f'stroke-width="1.5"/>'
              f'<path d="M20 36 Q21 48 28 52" fill="none" stroke="#ffffff" stroke-width="2.6" '
              f'stroke-linecap="round" opacity="0.9"/>'
              f'<path d="M27 44 q3 2.5 6 0 M37 44 q3 2.5 6 0" fill="none" stroke="#{COFFEE[3]}" '
              f'stroke-width="1.8" stroke-linecap="round"/>'
              f'<path d="M31 50 q3 2 6 0" fill="none" stroke="#e35f7a" stroke-width="1.6"/>')
    for index, x in enumerate((27, 37)):
        phase = (steam + index * 0.4) % 1
        if steam > 0:
            markup += (f'<path d="M{x} {number(22 - 10 * phase)} q-4 -4 0 -8 q4 -4 0 -8" '
                       f'fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" '
                       f'opacity="{number(0.8 * math.sin(math.pi * phase))}"/>')
    return markup


def collectable(enlarge):
    pictures = {}

    def rest(steam):
        doc = Document(offset=(0, -5), enlarge=enlarge)
        doc.add(cup(doc, steam))
        return doc.text()

    pictures.update(family("coffee", rest, {"-idle": [0, 0.2, 0.4, 0.6, 0.8, 0]}))
    for index, t in enumerate(frames(6)):
        doc = Document(120, 120, (0, -5), enlarge)
        doc.add(faded(moved(cup(doc), dy=-20 * t, scale=1 + 0.2 * t), 1 - t))
        for star in range(6):
            angle = math.radians(star * 60 + 30)
            reach = 10 + 36 * ease_out(t)
            x, y = 35 + reach * math.cos(angle), 35 + reach * math.sin(angle)
            doc.add(f'<polygon points="{star_text(x, y, 6 * (1 - t) + 1)}" '
                    f'fill="#fff3a0" stroke="#e59400" stroke-width="1" '
                    f'opacity="{number(0 if t == 0 else 1 - t)}"/>')
        pictures[f"gems/collectable10-splash_{index:02d}"] = doc.text()
    return pictures


def flame(doc, t, scale=1.0, cy=30):
    """A flame licking upward, its tongues moved by the time `t` of a loop."""
    outer = doc.linear((FLAME[0], FLAME[1], FLAME[2]), y2=1, stops=(0, 0.5, 1))
    sway = 3 * math.sin(2 * math.pi * t)
    markup = (f'<path d="M35 {number(cy - 24)} Q{number(45 + sway)} {number(cy - 8)} 48 {cy + 4} '
              f'Q48 {cy + 18} 35 {cy + 18} Q22 {cy + 18} 22 {cy + 4} Q22 {number(cy - 6)} '
              f'{number(30 - sway)} {number(cy - 12)} Q31 {cy - 2} 35 {cy} Z" fill="{outer}" '
              f'stroke="#{FLAME[3]}" stroke-width="1.6" stroke-linejoin="round"/>'
              f'<path d="M35 {number(cy - 6 + sway)} Q41 {cy + 4} 41 {cy + 9} Q41 {cy + 15} 35 '
              f'{cy + 15} Q29 {cy + 15} 29 {cy + 9} Q29 {cy + 4} 35 {number(cy - 6 + sway)} Z" '
              f'fill="#{FLAME[0]}"/>')
    return moved(markup, scale=scale, about=(35, cy + 18))


def fire_pot(doc, t):
    """The fire pot with its flame at the time `t` of its flicker."""
    pot = doc.radial(CANNON[:3])
    return (flame(doc, t, 1.0 + 0.08 * math.sin(2 * math.pi * t), cy=26)
            + f'<g filter="{doc.shadow()}"><path d="M11 40 H59 Q57 62 35 63 Q13 62 11 40 Z" '
            f'fill="{pot}" stroke="#{CANNON[3]}" stroke-width="2.4"/></g>'
            f'<rect x="8" y="36" width="54" height="8" rx="4" fill="#{CANNON[1]}" '
            f'stroke="#{CANNON[3]}" stroke-width="2"/>'
            f'<ellipse cx="20" cy="47" rx="3" ry="5" fill="#ffffff" opacity="0.35"/>'
            + eyes(52, 8, 1.0, CANNON[3], size=0.66))


def burner(enlarge):
    """The fire pot that burns pieces, its fireball, and a piece catching fire."""
    pictures = {}

    def rest(t):
        doc = Document(enlarge=enlarge)
        doc.add(fire_pot(doc, t))
        return doc.text()

    pictures.update(family("burner", rest, {"-idle": frames(8)}))
    pictures.update(poof("burner0", enlarge, (0, 0), lambda doc: fire_pot(doc, 0), FLAME))
    for index, t in enumerate(frames(6)):
        doc = Document(34, 60, enlarge=enlarge)
        doc.shift = (17 - 35, 0)
        # Drawn heading down: the game turns the ball toward its target.
        ball = doc.radial(FLAME[:3], cx=0.5, cy=0.7)
        tail = doc.linear((FLAME[0], FLAME[2]), y2=1, opacities=(0, 0.9))
        sway = 2 * math.sin(2 * math.pi * t)
        doc.add(f'<path d="M35 {number(2 + sway)} Q44 20 44 34 A9 9 0 0 1 26 34 Q26 20 35 '
                f'{number(2 - sway)} Z" fill="{tail}"/>'
                f'<circle cx="35" cy="34" r="9" fill="{ball}" stroke="#{FLAME[3]}" '
                f'stroke-width="1.5"/><circle cx="33" cy="32" r="3" fill="#fffbe0"/>')
        pictures[f"gems/fireProjectile_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(8)):
        doc = Document(100, 110, (-1, 1), enlarge)
        rise = math.sin(math.pi * t)
        for x, phase in ((22, 0.0), (35, 0.3), (48, 0.6)):
            doc.add(moved(flame(doc, (t + phase) % 1, 0.4 + 0.6 * rise, cy=40), dx=x - 35,
                          dy=12))
        doc.add(f'<circle cx="35" cy="40" r="{number(24 * rise)}" '
                f'fill="{doc.glow("ff9a2a", (0.6, 0.3, 0))}"/>')
        pictures[f"gems/gem-burn_{index:02d}"] = doc.text()
    return pictures


def cannon_body(doc, recoil=0.0):
    metal = doc.radial(CANNON[:3])
    return (f'<g filter="{doc.shadow()}">'
            f'<rect x="24" y="{number(4 + recoil)}" width="22" height="24" rx="5" fill="{metal}" '
            f'stroke="#{CANNON[3]}" stroke-width="2.2"/>'
            f'<ellipse cx="35" cy="{number(5 + recoil)}" rx="11" ry="3.5" fill="#{CANNON[3]}"/>'
            f'<path d="M9 44 Q9 22 35 22 Q61 22 61 44 V52 Q61 62 50 62 H20 Q9 62 9 52 Z" '
            f'fill="{metal}" stroke="#{CANNON[3]}" stroke-width="2.4"/></g>'
            f'<rect x="9" y="50" width="52" height="6" fill="#ffd21f" stroke="#{CANNON[3]}" '
            f'stroke-width="1.4"/>'
            f'<ellipse cx="20" cy="31" rx="6" ry="3" transform="rotate(-25 20 31)" '
            f'fill="#ffffff" opacity="0.5"/>' + eyes(39, 9, 1.0, CANNON[3], size=0.75))


def bomber(enlarge):
    """The cannon that shoots its neighbours, its cannonball and the burst where it lands."""
    pictures = {}

    def rest(t):
        doc = Document(offset=(1, -1), enlarge=enlarge)
        doc.add(squash(cannon_body(doc, 2 * math.sin(math.pi * t)), 1 + 0.04 * math.sin(
            math.pi * t), 1 - 0.04 * math.sin(math.pi * t)))
        return doc.text()

    pictures.update(family("bomber", rest, {"-idle": frames(6)}))
    pictures.update(poof("bomber0", enlarge, (1, -1), cannon_body, CANNON))
    for index, t in enumerate(frames(4)):
        doc = Document(24, 40, enlarge=enlarge)
        doc.shift = (12 - 35, 0)
        # Drawn heading up, its head at the top: the game turns it toward its target.
        ball = doc.radial(CANNON[:3])
        doc.add(f'<path d="M29 10 Q35 {number(34 + 4 * t)} 41 10 Z" '
                f'fill="{doc.linear(("ffffff", "ffd21f"), y2=1, opacities=(0.9, 0))}"/>'
                f'<circle cx="35" cy="10" r="7" fill="{ball}" stroke="#{CANNON[3]}" '
                f'stroke-width="1.5"/><circle cx="33" cy="8" r="2" fill="#ffffff" '
                f'opacity="0.8"/>')
        pictures[f"gems/bomber-shot_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(7)):
        doc = Document(110, 110, enlarge=enlarge)
        puff = 10 + 30 * ease_out(t)
        doc.add(f'<polygon points="{star_text(35, 35, puff * 1.2)}" fill="#fff3a0" '
                f'stroke="#f0541e" stroke-width="2" opacity="{number(1 - t)}"/>'
                f'<circle cx="35" cy="35" r="{number(puff * 0.6)}" fill="#ffffff" '
                f'opacity="{number(0.9 * (1 - t))}"/>')
        pictures[f"gems/bomber-hit_{index:02d}"] = doc.text()
    return pictures


def chef_hat(doc):
    fill = doc.radial(CREAM[:3])
    return (f'<g filter="{doc.shadow(1, 1.5, 0.3)}"><path d="M22 16 Q16 4 26 3 Q30 -4 38 0 '
            f'Q48 -3 49 6 Q56 10 48 17 Z" fill="{fill}" stroke="#{CREAM[3]}" stroke-width="1.6"/>'
            f'<rect x="22" y="13" width="26" height="7" rx="2" fill="{fill}" '
            f'stroke="#{CREAM[3]}" stroke-width="1.6"/></g>')


def stone_maker(colour, enlarge):
    """A piece of its colour in a chef's hat, which counts down and flips pancakes."""
    shape = COLOUR_SHAPES[colour]
    colours = PALETTE[colour]
    pictures = {}

    def rest(bob):
        doc = Document(enlarge=enlarge)
        doc.add(creature(doc, shape, colours, 0.0, decor=moved(chef_hat(doc), dy=bob - 2)))
        return doc.text()

    pictures.update(family(f"pancakeMaker{colour}", rest, {"-idle": [0, -2, -3, -2, 0]}))
    for index, t in enumerate(frames(8)):
        doc = Document(100, 130, (-1, -8), enlarge)
        doc.add(creature(doc, shape, colours, 1.0, decor=chef_hat(doc), sy=1 - 0.06 * math.sin(
            math.pi * t)))
        if t > 0:
            height = -46 * math.sin(math.pi * min(1, t * 1.1) / 2)
            doc.add(moved(pancake(doc, 26), dy=height, turn=180 * t, scale=0.7))
        pictures[f"gems/pancakeMaker{colour}-spit_{index:02d}"] = doc.text()
    for index, text in enumerate(splash(enlarge, shape, colours)):
        pictures[f"gems/pancakeMaker{colour}-splash_{index:02d}"] = text
    return pictures


def new_pancake(enlarge):
    doc = Document(enlarge=enlarge)
    doc.add(moved(pancake(doc, 26), scale=0.6))
    return {"gems/newPancake": doc.text()}


def ginger_body(doc, colour, openness=0.0, arms=0.0, lift=0.0):
    """A gingerbread man iced in his colour: the colour's outline on his belly."""
    light, middle, shade, line = PALETTE[colour]
    dough = doc.radial(GINGER[:3])
    arm = 8 * arms
    outline = (f'M35 5 A10 10 0 0 1 45 15 A10 10 0 0 1 42 22 L57 {number(24 - arm)} '
               f'A5 5 0 0 1 58 {number(33 - arm)} L46 33 L53 56 A5 5 0 0 1 44 60 L35 45 '
               f'L26 60 A5 5 0 0 1 17 56 L24 33 L12 {number(33 - arm)} A5 5 0 0 1 13 '
               f'{number(24 - arm)} L28 22 A10 10 0 0 1 25 15 A10 10 0 0 1 35 5 Z')
    icing = (f'<path d="{outline}" fill="none" stroke="#{light}" stroke-width="2.4" '
             f'stroke-dasharray="4 3" transform="translate(35 32) scale(0.82) '
             f'translate(-35 -32)"/>')
    belly_shape = SHAPES[COLOUR_SHAPES[colour]]["path"]
    belly = (f'<g transform="translate(35 36) scale(0.3) translate(-35 -35)">'
             f'<path d="{belly_shape}" fill="#{middle}" stroke="#{line}" stroke-width="5"/></g>')
    face = eyes(14 if openness > 0.5 else 15, 4.5, 1.0 if openness > 0.5 else 0.0, GINGER[3],
                size=0.5 if openness > 0.5 else 0.56)
    markup = (f'<g filter="{doc.shadow()}"><path d="{outline}" fill="{dough}" '
              f'stroke="#{line}" stroke-width="3" stroke-linejoin="round"/></g>{icing}{belly}'
              f'{face}<path d="M32 19 q3 2 6 0" fill="none" stroke="#{GINGER[3]}" '
              f'stroke-width="1.4"/>'
              f'<ellipse cx="29" cy="9" rx="3" ry="1.6" fill="#ffffff" opacity="0.6"/>')
    return moved(markup, dy=-lift)


def gingerbread(colour, enlarge):
    pictures = {}
    offset = (0, -2)

    def make(pose):
        doc = Document(offset=offset, enlarge=enlarge)
        kind, value = pose
        if kind == "rest":
            doc.add(ginger_body(doc, colour, 0.0, arms=value))
        elif kind == "wake":
            doc.add(ginger_body(doc, colour, value, arms=value * 0.6))
        elif kind == "climb":
            doc.add(ginger_body(doc, colour, 1.0, arms=math.sin(math.pi * value * 2),
                                lift=6 * math.sin(math.pi * value)))
        return doc.text()

    pictures.update(family(f"gingerman{colour}", make, {
        "-idle": [("rest", a) for a in (0, 0.5, 1, 0.5, 0)],
        "-select": [("wake", o) for o in (0.0, 0.6, 1.0, 1.0)],
        "-deselect": [("wake", o) for o in (1.0, 0.6, 0.2, 0.0)],
        "-climb": [("climb", t) for t in frames(7)],
    }))
    return pictures


def fused(doc, colour, spark=0.0):
    """A countdown bomb of a colour: its piece's outline with a fuse and a plate for the count."""
    fuse = ('<path d="M44 12 Q50 3 57 6" fill="none" stroke="#5a3312" stroke-width="3" '
            'stroke-linecap="round"/>')
    fire = (f'<polygon points="{star_text(57, 6, 5 + 2 * spark)}" fill="#fff3a0" '
            f'stroke="#f0541e" stroke-width="1.2"/>')
    plate = (f'<circle cx="35" cy="28" r="11" fill="#{CREAM[0]}" stroke="#{PALETTE[colour][3]}" '
             f'stroke-width="2"/>')
    shape = COLOUR_SHAPES[colour]
    return (pieces.body(doc, shape, PALETTE[colour]) + fuse + fire + plate
            + eyes(46, 9, 0.0, PALETTE[colour][3], size=0.84))


def moves_bomb(colour, enlarge):
    pictures = {}

    def rest(t):
        doc = Document(enlarge=enlarge)
        pulse = math.sin(math.pi * t)
        doc.add(squash(fused(doc, colour, pulse), 1 + 0.05 * pulse, 1 + 0.05 * pulse,
                       anchor=(35, 35)))
        return doc.text()

    pictures.update(family(f"movesBomb{colour}", rest, {"-idle": frames(6)}))
    for index, t in enumerate(frames(7)):
        doc = Document(140, 140, enlarge=enlarge)
        if t < 0.4:
            doc.add(faded(moved(fused(doc, colour, 1), scale=1 + t), 1 - t * 2.5))
        blast = 12 + 44 * ease_out(t)
        doc.add(f'<polygon points="{star_text(35, 35, blast)}" '
                f'fill="#{PALETTE[colour][0]}" stroke="#{PALETTE[colour][3]}" stroke-width="2" '
                f'opacity="{number(0 if t == 0 else 1 - t)}"/>'
                f'<circle cx="35" cy="35" r="{number(blast * 0.55)}" fill="#ffffff" '
                f'opacity="{number(0 if t == 0 else 0.9 * (1 - t))}"/>')
        pictures[f"gems/movesBomb{colour}-splash_{index:02d}"] = doc.text()
    return pictures


def magician(enlarge):
    """The glasses that tell the magician's next colour, and its puff of change."""
    pictures = {}
    for colour in PALETTE:
        doc = Document(60, 30, (0, -3), enlarge)
        light, middle, shade, line = PALETTE[colour]
        lens = doc.radial((light, middle, shade))
        doc.add(f'<g filter="{doc.shadow(1, 1.2, 0.3)}">'
                f'<path d="M29 29 Q35 25 41 29" fill="none" stroke="#{METAL[3]}" '
                f'stroke-width="2.4"/>'
                f'<circle cx="24" cy="30" r="7.5" fill="{lens}" stroke="#{METAL[3]}" '
                f'stroke-width="2.6"/><circle cx="46" cy="30" r="7.5" fill="{lens}" '
                f'stroke="#{METAL[3]}" stroke-width="2.6"/>'
                f'<path d="M16.5 29 L10 26 M53.5 29 L60 26" stroke="#{METAL[3]}" '
                f'stroke-width="2.4" stroke-linecap="round"/></g>'
                f'<circle cx="21.5" cy="27.5" r="2" fill="#ffffff" opacity="0.85"/>'
                f'<circle cx="43.5" cy="27.5" r="2" fill="#ffffff" opacity="0.85"/>')
        pictures[f"gems/glass{colour}"] = doc.text()
    for index, t in enumerate(frames(8)):
        doc = Document(110, 110, (0, -1), enlarge)
        cloud = math.sin(math.pi * t)
        for puff in range(7):
            angle = math.radians(puff * 51)
            reach = 10 + 14 * t
            doc.add(f'<circle cx="{number(35 + reach * math.cos(angle))}" '
                    f'cy="{number(35 + reach * math.sin(angle))}" r="{number(4 + 10 * cloud)}" '
                    f'fill="#f4ecff" stroke="#a047f0" stroke-width="1.2" '
                    f'opacity="{number(0.9 * cloud)}"/>')
        for star in range(4):
            angle = math.radians(star * 90 + t * 180)
            x, y = 35 + 26 * t * math.cos(angle), 35 + 26 * t * math.sin(angle)
            doc.add(f'<polygon points="{star_text(x, y, 4 + 3 * cloud)}" '
                    f'fill="#ffd21f" stroke="#8f5600" stroke-width="1" '
                    f'opacity="{number(cloud)}"/>')
        pictures[f"gems/magician-transfrom_{index:02d}"] = doc.text()
    return pictures
