"""The generated art of the board. Each family is a function of the build's enlargement that
returns its pictures, SVG text by texture name; an atlas names the families it holds in its
settings, and its textures list names every picture."""

from . import actives, boosters, boss, effects, obstacles, pieces, thumbnails, worldmap

FAMILIES = {
    "rainbow": pieces.rainbow,
    "bombs": pieces.bombs,
    "bombLooks": pieces.bomb_looks,
    "padlock": pieces.padlock,
    "stones": obstacles.stones,
    "blockers": obstacles.blockers,
    "muffins": obstacles.muffins,
    "chocolate": obstacles.chocolate,
    "jelly": obstacles.jelly,
    "ice": obstacles.ice,
    "carousel": actives.carousel,
    "ghost": actives.ghost,
    "collectable": actives.collectable,
    "burner": actives.burner,
    "bomber": actives.bomber,
    "newPancake": actives.new_pancake,
    "magician": actives.magician,
    "board": effects.board,
    "chainLine": effects.chain_line,
    "bombLights": effects.bomb_lights,
    "particles": effects.particles,
    "sparkles": effects.sparkles,
    "messages": effects.messages,
    "cursors": boosters.cursors,
    "boss": boss.boss,
    "boosterRigs": boosters.booster_rigs,
    "thumbnails": thumbnails.thumbnails,
}
_COLOURED = {
    "gem": pieces.gem,
    "captured": pieces.captured,
    "pancakeMaker": actives.stone_maker,
    "gingerman": actives.gingerbread,
    "movesBomb": actives.moves_bomb,
}
for _stem, _make in _COLOURED.items():
    for _colour in pieces.PALETTE:
        FAMILIES[f"{_stem}{_colour}"] = (
            lambda enlarge, make=_make, colour=_colour: make(colour, enlarge))


# The world map's sections, whose drawing differs by build and follows the map's road.
FAMILIES.update(worldmap.FAMILIES)


def draw(family, enlarge, build="mobile"):
    """The family's pictures for a build whose cell is `enlarge` times the drawn one."""
    if family in worldmap.FAMILIES:
        return worldmap.FAMILIES[family](enlarge, build)
    return FAMILIES[family](enlarge)


def names(family):
    if family in worldmap.FAMILIES:
        return sorted(worldmap.FAMILIES[family].names)
    return sorted(draw(family, 1.0))


def inputs(family):
    """The sources that a family's drawing reads besides its code."""
    return list(worldmap.INPUTS) if family in worldmap.FAMILIES else []
