"""The boss, a big sour-berry jelly that fills four cells and shows its hurt in four stages, with
its hit-point bar.

The boss's parts are drawn on one canvas each, all of the same size and centre, so that the rig
hangs them on one bone and they stay in register at any cell size.
"""

from .svg import Document, moved, number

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
