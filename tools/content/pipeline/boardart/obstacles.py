"""The obstacles: pancake stacks (the stones), crates (the blockers), cupcakes and their oven
(the muffins), spreading chocolate and its fountain, the boss's parts, and the ice and jelly that
lie over and under pieces. None has a colour; each reads by its outline and material.
"""

import math

from .pieces import eyes, family
from .svg import (CHOCOLATE, ICE, JELLY, JELLY_DEEP, Document, ease_out, faded, frames, moved,
                  number, squash)

SYRUP = ("ffd27a", "f0a020", "b86a10", "6a3a08")
PANCAKE = ("ffe2a8", "f2b866", "c98a3e", "6e3f14")
BERRY = ("ff9aa8", "e8344e", "a8102c", "5c0818")
WOOD = ("f6c98a", "d9964a", "a8652a", "5a3312")
CUPCAKE_PAPER = ("a8ecff", "4fb2ea", "2a78c0", "123f78")
FROSTING = ("ffffff", "ffe4f2", "ffb6dc", "b5487c")


def _eyes_asleep(y, colour, spread=7.5):
    return eyes(y + 1, spread, 0.0, colour, size=0.84)


def pancake(doc, y, squeeze=1.0):
    """One pancake lying flat, its top at `y`."""
    fill = doc.linear((PANCAKE[0], PANCAKE[1], PANCAKE[2]))
    return (f'<g filter="{doc.shadow(1.2, 2, 0.35)}"><path d="M{number(35 - 29 * squeeze)} '
            f'{number(y + 5)} a{number(29 * squeeze)} 9 0 0 1 {number(58 * squeeze)} 0 v6 '
            f'a{number(29 * squeeze)} 9 0 0 1 {number(-58 * squeeze)} 0 Z" fill="{fill}" '
            f'stroke="#{PANCAKE[3]}" stroke-width="2"/></g>'
            f'<ellipse cx="35" cy="{number(y + 4)}" rx="{number(23 * squeeze)}" ry="5.5" '
            f'fill="#{PANCAKE[0]}" opacity="0.7"/>')


def stack(doc, levels, drip=0.0, shine=None):
    """A stack of `levels` pancakes, syrup on top and a berry on the highest."""
    bottom = 38 + 6 * levels
    markup = ""
    for level in range(levels):
        markup += pancake(doc, bottom - level * 11)
    top = bottom - (levels - 1) * 11
    syrup = doc.linear((SYRUP[0], SYRUP[1]))
    markup += (f'<path d="M15 {top + 4} Q35 {top - 5} 55 {top + 4} Q52 {top + 9} 47 {top + 7} '
               f'Q45 {number(top + 13 + drip)} 42 {top + 8} Q35 {top + 11} 26 {top + 8} '
               f'Q23 {top + 11} 20 {top + 7} Z" fill="{syrup}" stroke="#{SYRUP[3]}" '
               f'stroke-width="1.3" opacity="0.95"/>')
    markup += (f'<circle cx="38" cy="{top - 1}" r="5" fill="{doc.radial(BERRY[:3])}" '
               f'stroke="#{BERRY[3]}" stroke-width="1.2"/>'
               f'<circle cx="36.5" cy="{top - 2.5}" r="1.4" fill="#ffffff" opacity="0.8"/>')
    if shine is not None:
        markup += (f'<ellipse cx="{number(shine)}" cy="{top + 2}" rx="3" ry="1.6" fill="#ffffff"'
                   f' opacity="0.85"/>')
    return markup


def crumbs(doc, t, colours, count=9, reach=40, size=5.5):
    """Bits flying out of the cell's centre and falling, for the end of a frame run `t`."""
    markup = ""
    fill = doc.radial(colours[:3])
    for index in range(count):
        angle = math.radians(index * 360 / count + 15)
        distance = 8 + reach * ease_out(t)
        x = 35 + distance * math.cos(angle)
        y = 35 + distance * math.sin(angle) * 0.8 + 22 * t * t
        side = size * (1 - 0.6 * t) * (0.7 + 0.3 * (index % 3))
        turn = index * 40 + t * 200
        markup += (f'<rect x="{number(x - side / 2)}" y="{number(y - side / 2)}" '
                   f'width="{number(side)}" height="{number(side * 0.75)}" rx="1.5" '
                   f'fill="{fill}" stroke="#{colours[3]}" stroke-width="1" '
                   f'transform="rotate({number(turn)} {number(x)} {number(y)})" '
                   f'opacity="{number(1 - t * 0.8)}"/>')
    return markup


def poof(stem, enlarge, offset, draw, colours):
    """A piece knocked off whole: it swells and fades as its bits fly."""
    pictures = {}
    for index, t in enumerate(frames(6)):
        doc = Document(120, 120, offset, enlarge)
        doc.add(faded(moved(draw(doc), scale=1 + 0.3 * t), 1 - 1.6 * t))
        if t > 0:
            doc.add(crumbs(doc, t, colours))
        pictures[f"gems/{stem}-splash_{index:02d}"] = doc.text()
    return pictures


def stones(enlarge):
    """Pancake stacks of one, two and three: each shines now and then, and loses its top
    pancake to a hit."""
    offset = (1, 0)
    pictures = {}
    for levels in (1, 2, 3):
        def rest(shine, levels=levels):
            doc = Document(offset=offset, enlarge=enlarge)
            doc.add(stack(doc, levels, drip=2 * math.sin(math.pi * (shine or 0) / 60),
                          shine=shine))
            return doc.text()

        pictures.update(family(f"stone{levels}", rest,
                               {"-idle": [None, 20, 28, 36, 44, 52, None]}))
        for index, t in enumerate(frames(6)):
            doc = Document(120, 120, offset, enlarge)
            if levels > 1:
                # The top pancake flies off the stack below, which the game shows beneath.
                top = 38 + 6 * levels - (levels - 1) * 11
                fly = moved(pancake(doc, top), dx=18 * t, dy=-20 * t, turn=35 * t)
                doc.add(faded(fly, 1 - t))
                doc.add(crumbs(doc, t, PANCAKE, count=6, reach=30, size=4))
            else:
                doc.add(faded(moved(stack(doc, 1), scale=1 + 0.3 * t), 1 - 1.6 * t))
                doc.add(crumbs(doc, t, PANCAKE))
            pictures[f"gems/stone{levels}-splash_{index:02d}"] = doc.text()
        if levels > 1:
            # A hammer knocks a whole stack off at once.
            pictures.update(poof(f"stone{levels}0", enlarge, offset,
                                 lambda doc, levels=levels: stack(doc, levels), PANCAKE))
    return pictures


def crate(doc, strapped):
    fill = doc.linear((WOOD[0], WOOD[1], WOOD[2]), x2=0.4, y2=1)
    markup = (f'<g filter="{doc.shadow()}"><rect x="8" y="9" width="54" height="53" rx="7" '
              f'fill="{fill}" stroke="#{WOOD[3]}" stroke-width="2.4"/></g>'
              f'<rect x="13" y="14" width="44" height="43" rx="4" fill="none" '
              f'stroke="#{WOOD[2]}" stroke-width="1.6"/>'
              f'<path d="M14 24 H56 M14 35.5 H56 M14 47 H56" stroke="#{WOOD[2]}" '
              f'stroke-width="1.2" opacity="0.7"/>'
              f'<path d="M15 16 L55 55 M55 16 L15 55" stroke="#{WOOD[2]}" stroke-width="4.5" '
              f'stroke-linecap="round"/>'
              f'<path d="M15 16 L55 55 M55 16 L15 55" stroke="#{WOOD[0]}" stroke-width="2.2" '
              f'stroke-linecap="round"/>'
              f'<ellipse cx="18" cy="15" rx="6" ry="2.5" transform="rotate(-20 18 15)" '
              f'fill="#ffffff" opacity="0.55"/>')
    if strapped:
        # A deep red ribbon, dark against the light wood also in grey.
        ribbon = doc.linear(BERRY[:3], x2=1, y2=0)
        bow = doc.radial(BERRY[:3])
        markup += (f'<rect x="30" y="8" width="10" height="55" fill="{ribbon}" '
                   f'stroke="#{BERRY[3]}" stroke-width="1.4"/>'
                   f'<rect x="7" y="30.5" width="56" height="10" fill="{ribbon}" '
                   f'stroke="#{BERRY[3]}" stroke-width="1.4"/>'
                   f'<path d="M33 10 V29 M33 42 V61 M9 33 H28 M42 33 H61" stroke="#ffffff" '
                   f'stroke-width="1.4" stroke-linecap="round" opacity="0.55"/>'
                   f'<path d="M35 35 q-13 -13 -14 -2 q2 7 14 2 q13 -13 14 -2 q-2 7 -14 2 z" '
                   f'fill="{bow}" stroke="#{BERRY[3]}" stroke-width="1.4"/>'
                   f'<circle cx="35" cy="35" r="3.5" fill="#{BERRY[2]}" stroke="#{BERRY[3]}"/>'
                   f'<ellipse cx="27" cy="30" rx="3" ry="1.5" fill="#ffffff" opacity="0.6"/>')
    return markup


def blockers(enlarge):
    """A crate, and a crate tied with a ribbon that a first hit unties; both wobble."""
    pictures = {}
    wobble = [0, -4, 3, -2, 1, 0]
    for strapped, stem in ((False, "blocker1"), (True, "blocker2")):
        def rest(turn, strapped=strapped):
            doc = Document(enlarge=enlarge)
            doc.add(moved(crate(doc, strapped), turn=turn, about=(35, 62)))
            return doc.text()

        pictures.update(family(stem, rest, {"-idle": wobble}))
    for index, t in enumerate(frames(6)):
        doc = Document(130, 130, enlarge=enlarge)
        for side, dx in ((-1, -1), (1, 1)):
            half = (f'<g clip-path="url(#half{side})">{crate(doc, False)}</g>')
            doc.defs.append(f'<clipPath id="half{side}"><rect x="{35 if side > 0 else 0}" y="0" '
                            f'width="35" height="70"/></clipPath>')
            doc.add(faded(moved(half, dx=dx * 22 * t, dy=18 * t * t, turn=side * 40 * t),
                          1 - t))
        doc.add(crumbs(doc, t, WOOD, count=7))
        pictures[f"gems/blocker1-splash_{index:02d}"] = doc.text()
    pictures.update(poof("blocker20", enlarge, (0, 0), lambda doc: crate(doc, True), WOOD))
    return pictures


def cupcake(doc, cream, bounce=1.0, face_open=False):
    """A cupcake in a blue paper; with `cream`, a swirl of pink frosting on top."""
    paper = doc.linear((CUPCAKE_PAPER[0], CUPCAKE_PAPER[1], CUPCAKE_PAPER[2]), x2=1, y2=0)
    dough = doc.radial(("ffe0a0", "e8a856", "b87430"))
    markup = (f'<g filter="{doc.shadow()}">'
              f'<path d="M14 36 L20 62 H50 L56 36 Z" fill="{paper}" stroke="#{CUPCAKE_PAPER[3]}"'
              f' stroke-width="2" stroke-linejoin="round"/></g>'
              f'<path d="M24 38 L27 61 M35 38 V61 M46 38 L43 61" stroke="#{CUPCAKE_PAPER[3]}" '
              f'stroke-width="1.2" opacity="0.5"/>'
              f'<path d="M11 38 Q12 22 35 20 Q58 22 59 38 Q47 42 35 40 Q23 42 11 38 Z" '
              f'fill="{dough}" stroke="#7a4414" stroke-width="2"/>')
    if cream:
        frosting = doc.radial(FROSTING[:3])
        markup += (f'<path d="M12 34 Q10 24 22 22 Q22 10 35 10 Q48 10 48 22 Q60 24 58 34 '
                   f'Q47 38 35 36 Q23 38 12 34 Z" fill="{frosting}" stroke="#{FROSTING[3]}" '
                   f'stroke-width="2"/>'
                   f'<path d="M20 28 Q35 20 50 28" fill="none" stroke="#{FROSTING[2]}" '
                   f'stroke-width="1.4"/>'
                   f'<circle cx="35" cy="9" r="4.5" fill="{doc.radial(BERRY[:3])}" '
                   f'stroke="#{BERRY[3]}" stroke-width="1.2"/>')
    else:
        markup += "".join(f'<rect x="{x}" y="{y}" width="4" height="1.8" rx="0.9" fill="#{c}" '
                          f'transform="rotate({r} {x} {y})"/>'
                          for x, y, c, r in ((22, 29, "ff5f9a", 20), (32, 25, "52c93a", -30),
                                             (44, 29, "22b4f5", 40), (38, 33, "ffd21f", 0)))
    markup += (f'<ellipse cx="22" cy="{16 if cream else 27}" rx="5" ry="2.4" '
               f'transform="rotate(-25 22 {16 if cream else 27})" fill="#ffffff" opacity="0.7"/>')
    eyes = _eyes_asleep(49, "123f78", 8) if not face_open else "".join(
        f'<circle cx="{35 + side * 8}" cy="49" r="3" fill="#2a1630"/>' for side in (-1, 1))
    markup += eyes + '<path d="M32 54 q3 2.2 6 0" fill="none" stroke="#123f78" stroke-width="1.6"/>'
    return squash(markup, 1 / bounce, bounce)


def oven(doc, glow=0.0, door=0.0):
    """The cupcake oven: a rounded pink machine with a window and a chimney."""
    shell = doc.radial(("ffd6f0", "ff8fd0", "d0408e"))
    window = doc.radial(("fff3c0", "ffb84a", "c06010"))
    markup = (f'<g filter="{doc.shadow()}"><rect x="7" y="14" width="56" height="50" rx="12" '
              f'fill="{shell}" stroke="#921c63" stroke-width="2.4"/>'
              f'<rect x="46" y="4" width="10" height="14" rx="3" fill="#e03fa0" '
              f'stroke="#921c63" stroke-width="2"/></g>'
              f'<rect x="15" y="{number(26 - door * 4)}" width="40" height="26" rx="8" '
              f'fill="{window}" stroke="#921c63" stroke-width="2"/>'
              f'<circle cx="35" cy="39" r="{number(9 + glow * 4)}" fill="#fff6c0" '
              f'opacity="{number(0.35 + 0.4 * glow)}"/>'
              f'<ellipse cx="17" cy="19" rx="6" ry="2.5" transform="rotate(-15 17 19)" '
              f'fill="#ffffff" opacity="0.65"/>'
              f'<circle cx="20" cy="58" r="2.3" fill="#921c63"/>'
              f'<circle cx="50" cy="58" r="2.3" fill="#921c63"/>')
    return markup


def muffins(enlarge):
    """The cupcakes, plain and frosted, the oven that bakes them, and their bursts."""
    pictures = {}
    bounce = [1, 1.05, 0.95, 1.03, 1]
    for cream, stem, offset in ((False, "muffin1", (0, 2)), (True, "muffin2", (0, 0))):
        def rest(scale, cream=cream, offset=offset):
            doc = Document(offset=offset, enlarge=enlarge)
            doc.add(cupcake(doc, cream, scale))
            return doc.text()

        pictures.update(family(stem, rest, {"-idle": bounce}))
    for index, t in enumerate(frames(6)):
        # The frosting slides off, leaving the plain cupcake on the last frame.
        doc = Document(110, 110, (1, -1), enlarge)
        doc.add(moved(cupcake(doc, False), dy=-1 - 2, dx=-1))
        if t < 1:
            top = cupcake(doc, True)
            doc.defs.append(f'<clipPath id="top{index}"><rect x="0" y="0" width="70" height="37"/>'
                            f'</clipPath>')
            doc.add(faded(moved(f'<g clip-path="url(#top{index})">{top}</g>', dx=14 * t,
                                dy=-14 * t + 20 * t * t, turn=30 * t), 1 - t))
        pictures[f"gems/muffin2-splash_{index:02d}"] = doc.text()
    for stem, cream in (("muffin10", False), ("muffin20", True)):
        pictures.update(poof(stem, enlarge, (0, 0) if cream else (0, 2),
                             lambda doc, cream=cream: cupcake(doc, cream),
                             ("ffe0a0", "e8a856", "b87430", "7a4414")))

    def oven_rest(glow):
        doc = Document(offset=(4, 5), enlarge=enlarge)
        doc.add(oven(doc, glow))
        return doc.text()

    pictures.update(family("muffinsGen", oven_rest, {"-idle": [0, 0.5, 1, 0.5, 0]}))
    for index, t in enumerate(frames(7)):
        doc = Document(100, 130, (3, -8), enlarge)
        doc.add(moved(oven(doc, 1 - t, door=math.sin(math.pi * t)), dy=8))
        rise = -40 * math.sin(math.pi * min(1, t * 1.2) / 2)
        if t > 0:
            doc.add(faded(moved(cupcake(doc, False), dy=rise + 8, scale=0.55), 1.3 - t))
        pictures[f"gems/muffinsGen-spit_{index:02d}"] = doc.text()
    doc = Document(enlarge=enlarge)
    doc.add(moved(cupcake(doc, False, face_open=True), scale=0.8))
    pictures["gems/newMuffin"] = doc.text()
    return pictures


def _chocolate_block(doc, grow=1.0, melt=0.0):
    fill = doc.radial(CHOCOLATE[:3])
    block = (f'<g filter="{doc.shadow()}"><rect x="8" y="{number(8 + melt * 10)}" width="54" '
             f'height="{number(54 - melt * 10)}" rx="{number(9 + melt * 12)}" fill="{fill}" '
             f'stroke="#{CHOCOLATE[3]}" stroke-width="2.4"/></g>')
    if melt < 0.5:
        grooves = (f'<path d="M35 12 V58 M12 35 H58" stroke="#{CHOCOLATE[3]}" stroke-width="2" '
                   f'opacity="0.6"/>'
                   + "".join(f'<rect x="{x}" y="{y}" width="19" height="19" rx="4" fill="none" '
                             f'stroke="#{CHOCOLATE[0]}" stroke-width="1.2" opacity="0.6"/>'
                             for x in (13, 38) for y in (13, 38)))
        block += faded(grooves, 1 - melt * 2)
    block += (f'<ellipse cx="19" cy="{number(16 + melt * 10)}" rx="6" ry="2.5" '
              f'transform="rotate(-20 19 16)" fill="#ffffff" opacity="0.45"/>')
    return moved(block, scale=grow)


def chocolate(enlarge):
    """Chocolate that spreads over pieces: it appears, rests, melts away; its fountain sprays
    it about."""
    pictures = {}
    for index, t in enumerate(frames(6)):
        doc = Document(enlarge=enlarge)
        doc.add(_chocolate_block(doc, grow=0.3 + 0.8 * ease_out(t) - 0.1 * t * t))
        pictures[f"gems/chocolate-appear_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(7)):
        doc = Document(110, 110, enlarge=enlarge)
        doc.add(faded(_chocolate_block(doc, melt=t), 1 - t * t))
        if t > 0:
            doc.add(crumbs(doc, t, CHOCOLATE, count=7, reach=34))
        pictures[f"gems/chocolate-splash_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(6)):
        doc = Document(enlarge=enlarge)
        wobble = 1 + 0.08 * math.sin(math.pi * 2 * t)
        doc.add(squash(_chocolate_block(doc), 1 / wobble, wobble))
        pictures[f"gems/chocolate-spread_{index:02d}"] = doc.text()
    pictures.update(_fountain(enlarge))
    pictures.update(_chocolate_jets(enlarge))
    return pictures


def _fountain(enlarge):
    def rest(t):
        doc = Document(enlarge=enlarge)
        bowl = doc.radial(("fff1c6", "f0b45a", "b06a20"))
        melt = doc.radial(CHOCOLATE[:3])
        bubble = 3 * math.sin(math.pi * t)
        doc.add(f'<g filter="{doc.shadow()}"><path d="M9 32 Q9 60 35 62 Q61 60 61 32 Z" '
                f'fill="{bowl}" stroke="#7a3d12" stroke-width="2.4"/></g>'
                f'<ellipse cx="35" cy="32" rx="26" ry="8" fill="{melt}" stroke="#7a3d12" '
                f'stroke-width="2"/>'
                f'<path d="M29 32 Q29 {number(14 - bubble)} 35 {number(12 - bubble)} Q41 '
                f'{number(14 - bubble)} 41 32 Z" fill="{melt}" stroke="#{CHOCOLATE[3]}" '
                f'stroke-width="1.6"/>'
                f'<circle cx="{number(24 + 20 * math.sin(math.pi * t))}" cy="31" '
                f'r="{number(2 + bubble / 2)}" '
                f'fill="#{CHOCOLATE[0]}" opacity="0.8"/>'
                f'<ellipse cx="19" cy="40" rx="4" ry="7" transform="rotate(20 19 40)" '
                f'fill="#ffffff" opacity="0.5"/>'
                + _eyes_asleep(48, "7a3d12"))
        return doc.text()

    return family("chocolateGen", rest, {"-idle": frames(6)})


def _chocolate_jets(enlarge):
    """The spray of the fountain and the shot of a spreading block, both drawn pointing right
    from the point that the game turns them about."""
    pictures = {}
    for index, t in enumerate(frames(8)):
        doc = Document(140, 40, enlarge=enlarge)
        doc.shift = (0, -15)
        reach = 38 + 95 * ease_out(min(1, t * 1.6))
        tail = 38 + 80 * max(0, t - 0.5) * 2
        fill = doc.linear((CHOCOLATE[1], CHOCOLATE[0]), x2=1, y2=0)
        if reach > tail:
            doc.add(f'<path d="M{number(tail)} 31 Q{number((tail + reach) / 2)} 24 '
                    f'{number(reach)} 35 Q{number((tail + reach) / 2)} 46 {number(tail)} 39 Z" '
                    f'fill="{fill}" stroke="#{CHOCOLATE[3]}" stroke-width="1.5"/>'
                    f'<circle cx="{number(reach)}" cy="35" r="5" fill="#{CHOCOLATE[1]}" '
                    f'stroke="#{CHOCOLATE[3]}" stroke-width="1.5"/>')
        pictures[f"gems/chocolate-spray_{index:02d}"] = doc.text()
    for index, t in enumerate(frames(6)):
        doc = Document(80, 70, enlarge=enlarge)
        doc.shift = (0, 0)
        x = 5 + 62 * ease_out(t)
        size = 7 + 4 * math.sin(math.pi * t)
        doc.add(f'<ellipse cx="{number(x)}" cy="35" rx="{number(size * 1.3)}" '
                f'ry="{number(size)}" fill="{doc.radial(CHOCOLATE[:3])}" '
                f'stroke="#{CHOCOLATE[3]}" stroke-width="1.5"/>'
                f'<path d="M{number(max(5, x - 30))} 35 H{number(x - size)}" '
                f'stroke="#{CHOCOLATE[1]}" stroke-width="3" stroke-linecap="round" '
                f'opacity="0.6"/>')
        pictures[f"gems/chocolate-shot_{index:02d}"] = doc.text()
    return pictures


def jelly_slab(doc, tones, inset=3.0, opacity=0.88):
    """A square of jelly filling the cell but for `inset` on each side, glossy at its top left.
    Pieces cover its middle, so what tells it apart is its rim."""
    side = 70 - 2 * inset
    fill = doc.radial(tones[:3], cx=0.35, cy=0.3, r=0.9)
    return (f'<rect x="{number(inset)}" y="{number(inset)}" width="{number(side)}" '
            f'height="{number(side)}" rx="{number(10 + inset)}" fill="{fill}" '
            f'stroke="#{tones[3]}" stroke-width="2" opacity="{number(opacity)}"/>'
            f'<rect x="{number(inset + 5)}" y="{number(inset + 4)}" width="{number(side * 0.4)}" '
            f'height="6" rx="3" fill="#ffffff" opacity="0.5"/>'
            f'<circle cx="{number(70 - inset - 7)}" cy="{number(70 - inset - 7)}" r="2.4" '
            f'fill="#ffffff" opacity="0.45"/>')


def jelly(enlarge):
    """Jelly under the pieces: one light layer, or a second and deeper one on top of it. A layer
    that goes wobbles, swells and fades; under a second layer the first shows as it will stay."""
    pictures = {}
    for index, t in enumerate(frames(6)):
        wobble = 1 + 0.12 * math.sin(math.pi * t * 2)
        for layers in (1, 2):
            doc = Document(offset=(0, 3), enlarge=enlarge)
            if layers == 1:
                going = squash(jelly_slab(doc, JELLY), (1 - 0.6 * t) * wobble,
                               (1 - 0.6 * t) / wobble, anchor=(35, 35))
                doc.add(faded(going, 1 - 0.9 * t))
            else:
                # The deeper layer reaches nearly to the rim, since a piece hides the middle.
                going = squash(jelly_slab(doc, JELLY_DEEP, inset=4.5, opacity=0.92),
                               (1 + 0.15 * t) * wobble, (1 + 0.15 * t) / wobble, anchor=(35, 35))
                doc.add(jelly_slab(doc, JELLY) + faded(going, 1 - t))
            pictures[f"gems/jelly{layers}-splash_{index:02d}"] = doc.text()
    return pictures


def ice(enlarge):
    """A block of ice over a piece, which cracks and falls apart in shards."""
    pictures = {}
    shards = [((7, 7), (35, 5), (28, 33)), ((35, 5), (63, 7), (44, 30)),
              ((63, 7), (64, 38), (44, 30)), ((64, 38), (62, 63), (40, 46)),
              ((62, 63), (33, 65), (40, 46)), ((33, 65), (7, 63), (28, 42)),
              ((7, 63), (6, 35), (28, 42)), ((6, 35), (7, 7), (28, 33))]
    for index, t in enumerate(frames(7)):
        doc = Document(130, 130, (9, 13), enlarge)
        fill = doc.linear((ICE[0], ICE[1], ICE[2]), x2=0.6, y2=1, opacities=(0.75, 0.5, 0.6))
        if t == 0:
            doc.add(f'<rect x="5" y="5" width="60" height="60" rx="10" fill="{fill}" '
                    f'stroke="#{ICE[3]}" stroke-width="2"/>'
                    f'<path d="M12 20 Q14 11 24 10" fill="none" stroke="#ffffff" '
                    f'stroke-width="3" stroke-linecap="round" opacity="0.9"/>'
                    f'<path d="M50 58 L58 48 M40 60 L58 40" stroke="#ffffff" stroke-width="1.6" '
                    f'opacity="0.7"/>')
        else:
            for number_of, (a, b, c) in enumerate(shards):
                mid = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3)
                dx, dy = (mid[0] - 35) * 0.9 * t, (mid[1] - 35) * 0.9 * t + 25 * t * t
                points = " ".join(f"{number(p[0])},{number(p[1])}" for p in (a, b, c))
                shard = (f'<polygon points="{points}" fill="{fill}" stroke="#{ICE[3]}" '
                         f'stroke-width="1.4" stroke-linejoin="round"/>')
                doc.add(faded(moved(shard, dx, dy, turn=(number_of - 4) * 12 * t, about=mid),
                              1 - t * 0.85))
        pictures[f"gems/iced-splash_{index:02d}"] = doc.text()
    return pictures

