"""The boosters that act on the board: the hammer, the wand and the swap as pointers while they
are armed, and the parts of the hammer, detonator, wand and countdown-bomb animations. The hammer
and the wand are one drawing each, shrunk and turned for the pointer.
"""

import math

from .svg import METAL, Document, number, star_text

WOOD = ("f6c98a", "d9964a", "a8652a", "5a3312")
GRIP = ("ff9a8b", "f5333f", "b3122b", "7a0a1f")
WAND = ("dcaaff", "a047f0", "6a1fc2", "401180")
GOLD = ("fff7a8", "ffd21f", "e59400", "8f5600")
# The pointer images are placed 10 units up and left of the pointer, so that is where the
# hammer's face and the wand's star meet it.
CURSOR = 48


def hammer(doc):
    """A mallet standing on the end of its handle, at (0, 0); its head is up."""
    wood = doc.linear(WOOD[:3], x2=1, y2=0)
    grip = doc.linear(GRIP[:3], x2=1, y2=0)
    head = doc.radial(METAL[:3], cx=0.3, cy=0.25)
    face = doc.linear((METAL[1], METAL[2]), x2=0, y2=1)
    return (f'<g filter="{doc.shadow(1.5, 3, 0.4)}">'
            f'<rect x="-6" y="-76" width="12" height="76" rx="5" fill="{wood}" '
            f'stroke="#{WOOD[3]}" stroke-width="2.2"/>'
            f'<rect x="-7.5" y="-26" width="15" height="22" rx="5" fill="{grip}" '
            f'stroke="#{GRIP[3]}" stroke-width="2"/>'
            f'<rect x="-30" y="-104" width="60" height="34" rx="9" fill="{head}" '
            f'stroke="#{METAL[3]}" stroke-width="2.6"/>'
            f'<rect x="-38" y="-107" width="12" height="40" rx="5" fill="{face}" '
            f'stroke="#{METAL[3]}" stroke-width="2.4"/>'
            f'<rect x="26" y="-107" width="12" height="40" rx="5" fill="{face}" '
            f'stroke="#{METAL[3]}" stroke-width="2.4"/></g>'
            f'<rect x="-22" y="-99" width="40" height="6" rx="3" fill="#ffffff" opacity="0.7"/>'
            f'<path d="M-3 -70 V-30" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" '
            f'opacity="0.45"/>')


def wand(doc):
    """A wand held at the end of its stick, at (0, 0), a star on its tip."""
    gold = doc.radial(GOLD[:3])
    return (f'<g filter="{doc.shadow(1.5, 3, 0.4)}"><path d="M0 -4 L0 -78" stroke="#{WAND[3]}" '
            f'stroke-width="11" stroke-linecap="round"/><path d="M0 -4 L0 -78" '
            f'stroke="#{WAND[1]}" stroke-width="7" stroke-linecap="round"/>'
            f'<polygon points="{star_text(0, -90, 22)}" fill="{gold}" stroke="#{GOLD[3]}" '
            f'stroke-width="2.6" stroke-linejoin="round"/></g>'
            f'<path d="M-2 -10 L-2 -70" stroke="#{WAND[0]}" stroke-width="2" '
            f'stroke-linecap="round" opacity="0.8"/>'
            f'<circle cx="-6" cy="-96" r="3.5" fill="#ffffff" opacity="0.85"/>')


def _pointer(enlarge, shape, end, turn, scale):
    """A pointer image of a booster drawn about its end, which stands at `end` of the image."""
    doc = Document(CURSOR, CURSOR, enlarge=enlarge)
    doc.shift = (0, 0)
    doc.add(f'<g transform="translate({number(end[0])} {number(end[1])}) rotate({turn}) '
            f'scale({number(scale)})">{shape(doc)}</g>')
    return doc.text()


def cursors(enlarge):
    """The pointers of the armed boosters: the hammer, the wand and the swap."""
    pictures = {"cursors/smash": _pointer(enlarge, hammer, (38, 45), -40, 0.4),
                "cursors/wand": _pointer(enlarge, wand, (41, 41), -45, 0.38)}
    doc = Document(CURSOR, CURSOR, enlarge=enlarge)
    doc.shift = (-11, -11)
    green = doc.linear(("c4f78a", "52c93a"))
    doc.add(f'<g filter="{doc.shadow(1.2, 2, 0.4)}" fill="{green}" stroke="#125a1c" '
            f'stroke-width="2" stroke-linejoin="round">'
            f'<path d="M16 24 Q18 14 30 14 V8 L42 18 L30 28 V22 Q23 22 22 28 Z"/>'
            f'<path d="M54 46 Q52 56 40 56 V62 L28 52 L40 42 V48 Q47 48 48 42 Z"/></g>')
    pictures["cursors/switch"] = doc.text()
    return pictures


def booster_rigs(enlarge):
    """The parts of the hammer, detonator, wand and countdown-bomb animations, each drawn about
    the point that its rig turns and places it by."""
    pictures = {}

    def part(name, width, height, markup):
        doc = Document(width, height, enlarge=enlarge)
        doc.shift = (width / 2, height / 2)
        doc.add(markup(doc))
        pictures[f"anim/{name}"] = doc.text()

    part("hammer", 240, 240, hammer)
    part("impact", 90, 90, lambda d: (
        f'<polygon points="{star_text(0, 0, 40, 0.4)}" fill="#fff6b0" stroke="#f0a020" '
        f'stroke-width="3" stroke-linejoin="round"/><circle cx="0" cy="0" r="14" '
        f'fill="#ffffff"/>'))

    def detonator(doc):
        box = doc.radial(GRIP[:3])
        return (f'<g filter="{doc.shadow(2, 4, 0.4)}"><rect x="-40" y="-20" width="80" '
                f'height="44" rx="9" fill="{box}" stroke="#{GRIP[3]}" stroke-width="3"/></g>'
                f'<rect x="-30" y="-10" width="60" height="10" rx="5" fill="#{GOLD[1]}" '
                f'stroke="#{GOLD[3]}" stroke-width="2"/>'
                f'<path d="M-30 8 H30" stroke="#{GRIP[3]}" stroke-width="3"/>'
                f'<ellipse cx="-26" cy="-12" rx="7" ry="3" fill="#ffffff" opacity="0.5"/>')

    part("detonator", 110, 70, detonator)
    part("plunger", 70, 110, lambda d: (
        f'<rect x="-4" y="-40" width="8" height="40" fill="#{METAL[2]}" stroke="#{METAL[3]}" '
        f'stroke-width="2"/><rect x="-24" y="-48" width="48" height="12" rx="6" '
        f'fill="{d.radial(METAL[:3])}" stroke="#{METAL[3]}" stroke-width="2.4"/>'))
    part("flash", 240, 240, lambda d: (
        f'<circle cx="0" cy="0" r="118" fill="{d.glow("fff6c8", (1, 0.6, 0))}"/>'))
    part("wand", 120, 240, wand)
    part("sparkle", 40, 40, lambda d: (
        f'<polygon points="{star_text(0, 0, 17, 0.3)}" fill="#ffffff" stroke="#c78bff" '
        f'stroke-width="1.4"/>'))
    part("burst", 150, 150, lambda d: (
        f'<polygon points="{star_text(0, 0, 70, 0.55)}" fill="#ffb42a" stroke="#8a1e08" '
        f'stroke-width="3" stroke-linejoin="round"/><polygon points="{star_text(0, 0, 46, 0.55)}"'
        f' fill="#fff6a0"/>'))
    part("smoke", 70, 70, lambda d: "".join(
        f'<circle cx="{number(14 * math.cos(a))}" cy="{number(14 * math.sin(a))}" r="16" '
        f'fill="#f4ecff" stroke="#b9bde8" stroke-width="1.5"/>'
        for a in (0, 2.1, 4.2)))
    return pictures

