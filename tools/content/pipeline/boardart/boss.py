"""The boss, a big sour-berry jelly that fills four cells and shows its hurt in four stages, with
its hit-point bar; and the pictures of the booster and countdown-bomb rigs.

The boss's parts are drawn on one canvas each, all of the same size and centre, so that the rig
hangs them on one bone and they stay in register at any cell size.
"""

import math

from .svg import METAL, Document, moved, number, star_points

BOSS = ("d9a8ff", "8a3fd8", "5a1f9c", "2e0b5a")
HURT = ("ffd2dc", "ff7aa0", "c23a6a")
BOSS_SIZE = (150, 150)
BOSS_OFFSET = (2, 5)


def _boss_doc(enlarge):
    # Drawn in the coordinates of the 2 x 2 block. The game puts the rig's top left at the
    # block's top left plus the boss's offset of (2, 5), so the canvas starts there.
    doc = Document(*BOSS_SIZE, enlarge=enlarge)
    doc.shift = (-BOSS_OFFSET[0], -BOSS_OFFSET[1])
    return doc


def _body(doc, stage):
    fill = doc.radial(BOSS[:3], cx=0.38, cy=0.3, r=0.85)
    markup = (f'<g filter="{doc.shadow(2.5, 4, 0.4)}"><path d="M10 110 Q4 60 22 34 '
              f'Q44 4 70 6 Q96 4 118 34 Q136 60 130 110 Q128 132 104 134 H36 Q12 132 10 110 Z" '
              f'fill="{fill}" stroke="#{BOSS[3]}" stroke-width="3.5" stroke-linejoin="round"/>'
              f'</g>'
              f'<path d="M40 12 Q48 2 56 10 M84 10 Q92 2 100 12" fill="none" stroke="#{BOSS[3]}" '
              f'stroke-width="3" stroke-linecap="round"/>'
              f'<ellipse cx="38" cy="34" rx="14" ry="7" transform="rotate(-35 38 34)" '
              f'fill="#ffffff" opacity="0.7"/>'
              f'<circle cx="112" cy="96" r="6" fill="#{BOSS[0]}" opacity="0.5"/>'
              f'<circle cx="26" cy="100" r="4" fill="#{BOSS[0]}" opacity="0.5"/>')
    if stage >= 2:
        markup += _bandage(doc, 100, 40, 30)
    if stage >= 3:
        markup += (f'<path d="M30 70 l8 6 l-6 6 l8 7" fill="none" stroke="#{BOSS[3]}" '
                   f'stroke-width="2.5" stroke-linecap="round"/>') + _bandage(doc, 34, 116, -20)
    if stage >= 4:
        markup += (f'<path d="M104 76 l-7 7 l7 5 l-6 8" fill="none" stroke="#{BOSS[3]}" '
                   f'stroke-width="2.5" stroke-linecap="round"/>'
                   f'<ellipse cx="70" cy="128" rx="40" ry="5" fill="#{BOSS[3]}" opacity="0.3"/>')
    return markup


def _bandage(doc, x, y, turn):
    return (f'<g transform="rotate({turn} {x} {y})"><rect x="{x - 16}" y="{y - 6}" width="32" '
            f'height="12" rx="4" fill="#fff3dc" stroke="#b9772e" stroke-width="1.6"/>'
            f'<path d="M{x - 3} {y - 6} V{y + 6} M{x + 3} {y - 6} V{y + 6}" stroke="#e8c9a0" '
            f'stroke-width="1.2"/></g>')


def _eyes(stage, shut=False):
    markup = ""
    for side in (-1, 1):
        x = 70 + side * 22
        if shut:
            markup += (f'<path d="M{x - 11} 58 q11 9 22 0" fill="none" stroke="#{BOSS[3]}" '
                       f'stroke-width="4" stroke-linecap="round"/>')
            continue
        size = 1 - 0.08 * (stage - 1)
        markup += (f'<ellipse cx="{x}" cy="58" rx="{number(12 * size)}" ry="{number(14 * size)}" '
                   f'fill="#ffffff" stroke="#{BOSS[3]}" stroke-width="2.5"/>'
                   f'<circle cx="{x + side * -2}" cy="61" r="{number(6.5 * size)}" fill="#2a1630"/>'
                   f'<circle cx="{x + side * -2 - 2}" cy="58" r="2.2" fill="#ffffff"/>')
        # The brows sink and turn as the boss gets angrier.
        tilt = 3 + stage * 3
        lift = tilt * side * 0.5
        markup += (f'<path d="M{x - 13} {42 + lift} L{x + 13} {42 - lift}" stroke="#{BOSS[3]}" '
                   f'stroke-width="5" stroke-linecap="round"/>')
        if stage >= 3:
            markup += (f'<path d="M{x + side * 14} 68 q{side * 3} 6 0 9" fill="#a8ecff" '
                       f'stroke="#0f6fd1" stroke-width="1.2"/>' if side > 0 else "")
    return markup


def _mouth(stage, wide=False):
    if wide:
        return (f'<path d="M50 86 Q70 122 90 86 Q70 94 50 86 Z" fill="#{BOSS[3]}"/>'
                f'<path d="M58 90 L62 98 L66 91 M74 91 L78 98 L82 90" fill="#ffffff"/>')
    bend = 10 - stage * 5
    return (f'<path d="M52 94 Q70 {94 + bend} 88 94" fill="none" stroke="#{BOSS[3]}" '
            f'stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M60 {number(94 + bend * 0.45)} L63 101 L67 {number(94 + bend * 0.5)}" '
            f'fill="#ffffff" stroke="#{BOSS[3]}" stroke-width="1"/>')


def _fitted(markup):
    """The drawing kept inside the canvas, which starts a little inside the block."""
    return moved(markup, dy=4, scale=0.94, about=(70, 70))


def boss(enlarge):
    pictures = {}
    for stage in (1, 2, 3, 4):
        for part, markup in (("body", lambda d: _body(d, stage)),
                             ("eyes", lambda d: _eyes(stage)),
                             ("mouth", lambda d: _mouth(stage))):
            doc = _boss_doc(enlarge)
            doc.add(_fitted(markup(doc)))
            pictures[f"boss/{part}{stage}"] = doc.text()
    doc = _boss_doc(enlarge)
    doc.add(_fitted(_eyes(1, shut=True)))
    pictures["boss/eyesShut"] = doc.text()
    doc = _boss_doc(enlarge)
    doc.add(_fitted(_mouth(1, wide=True)))
    pictures["boss/mouthWide"] = doc.text()
    bar = Document(104, 16, enlarge=enlarge)
    bar.shift = (0, 0)
    bar.add('<rect x="0.8" y="0.8" width="102.4" height="14.4" rx="7.2" fill="#35205e" '
            'stroke="#7a3d12" stroke-width="1.6"/>')
    pictures["bossHpBar"] = bar.text()
    meter = Document(102, 14, enlarge=enlarge)
    meter.shift = (0, 0)
    fill = meter.linear((HURT[0], HURT[1], HURT[2]))
    meter.add(f'<rect x="1" y="1" width="100" height="12" rx="6" fill="{fill}"/>'
              f'<rect x="6" y="2.5" width="88" height="3" rx="1.5" fill="#ffffff" opacity="0.5"/>')
    pictures["bossHpMeter"] = meter.text()
    return pictures


def _star(x, y, radius, inner=0.45):
    return " ".join(f"{number(px)},{number(py)}" for px, py in
                    star_points(x, y, radius, radius * inner))


def booster_rigs(enlarge):
    """The parts of the hammer, detonator, wand and countdown-bomb animations, each drawn about
    the point that its rig turns and places it by."""
    pictures = {}

    def part(name, width, height, markup, pivot=None):
        doc = Document(width, height, enlarge=enlarge)
        px, py = pivot or (width / 2, height / 2)
        doc.shift = (width / 2 - px, height / 2 - py)
        doc.add(markup(doc))
        pictures[f"anim/{name}"] = doc.text()

    metal = METAL

    def hammer(doc):
        # The handle's end is the pivot, at the canvas's centre; the head is up.
        wood = doc.linear(("f6c98a", "a8652a"), x2=1, y2=0)
        head = doc.radial(metal[:3])
        return (f'<g filter="{doc.shadow(1.5, 3, 0.4)}"><rect x="-5" y="-78" width="10" '
                f'height="80" rx="4" fill="{wood}" stroke="#5a3312" stroke-width="2"/>'
                f'<rect x="-26" y="-100" width="52" height="28" rx="7" fill="{head}" '
                f'stroke="#{metal[3]}" stroke-width="2.6"/>'
                f'<rect x="-22" y="-96" width="44" height="6" rx="3" fill="#ffffff" '
                f'opacity="0.6"/></g>')

    part("hammer", 220, 220, hammer, pivot=(0, 0))
    part("impact", 90, 90, lambda d: (
        f'<polygon points="{_star(0, 0, 40, 0.4)}" fill="#fff6b0" stroke="#f0a020" '
        f'stroke-width="3" stroke-linejoin="round"/><circle cx="0" cy="0" r="14" '
        f'fill="#ffffff"/>'), pivot=(0, 0))

    def detonator(doc):
        box = doc.radial(("ff9a8b", "f5333f", "b3122b"))
        return (f'<g filter="{doc.shadow(2, 4, 0.4)}"><rect x="-40" y="-20" width="80" '
                f'height="44" rx="9" fill="{box}" stroke="#7a0a1f" stroke-width="3"/></g>'
                f'<rect x="-30" y="-10" width="60" height="10" rx="5" fill="#ffd21f" '
                f'stroke="#8f5600" stroke-width="2"/>'
                f'<path d="M-30 8 H30" stroke="#7a0a1f" stroke-width="3"/>')

    part("detonator", 110, 70, detonator, pivot=(0, 0))
    part("plunger", 70, 110, lambda d: (
        f'<rect x="-4" y="-40" width="8" height="40" fill="#{metal[2]}" stroke="#{metal[3]}" '
        f'stroke-width="2"/><rect x="-24" y="-48" width="48" height="12" rx="6" '
        f'fill="{d.radial(metal[:3])}" stroke="#{metal[3]}" stroke-width="2.4"/>'),
        pivot=(0, 0))
    part("flash", 240, 240, lambda d: (
        f'<circle cx="0" cy="0" r="118" fill="{d.glow("fff6c8", (1, 0.6, 0))}"/>'), pivot=(0, 0))

    def wand(doc):
        return (f'<g filter="{doc.shadow(1.5, 3, 0.4)}"><path d="M0 0 L0 -80" stroke="#401180" '
                f'stroke-width="10" stroke-linecap="round"/><path d="M0 0 L0 -80" '
                f'stroke="#a047f0" stroke-width="6" stroke-linecap="round"/>'
                f'<polygon points="{_star(0, -88, 20)}" fill="#fff3a0" stroke="#8f5600" '
                f'stroke-width="2.4" stroke-linejoin="round"/></g>')

    part("wand", 120, 230, wand, pivot=(0, 0))
    part("sparkle", 40, 40, lambda d: (
        f'<polygon points="{_star(0, 0, 17, 0.3)}" fill="#ffffff" stroke="#c78bff" '
        f'stroke-width="1.4"/>'), pivot=(0, 0))
    part("burst", 150, 150, lambda d: (
        f'<polygon points="{_star(0, 0, 70, 0.55)}" fill="#ffb42a" stroke="#8a1e08" '
        f'stroke-width="3" stroke-linejoin="round"/><polygon points="{_star(0, 0, 46, 0.55)}" '
        f'fill="#fff6a0"/>'), pivot=(0, 0))
    part("smoke", 70, 70, lambda d: "".join(
        f'<circle cx="{number(14 * math.cos(a))}" cy="{number(14 * math.sin(a))}" r="16" '
        f'fill="#f4ecff" stroke="#b9bde8" stroke-width="1.5"/>'
        for a in (0, 2.1, 4.2)), pivot=(0, 0))
    return pictures
