"""The miniatures of the level card's board picture: one resting drawing of each piece, obstacle
and layer, under the name "thumbnail/mini" and the board's piece type. They are taken from the
board's own families, so that a thumbnail looks like the level it stands for."""

from . import actives, boss, obstacles, pieces
from .svg import PIECE_COLOURS

# Miniature name, the family that draws it, and its picture in that family.
_PICKS = [
    ("blocker1", obstacles.blockers, "gems/blocker1-idle_00"),
    ("stone1", obstacles.stones, "gems/stone1-idle_00"),
    ("chocolate", obstacles.chocolate, "gems/chocolate-appear_05"),
    ("chocolateGen", obstacles.chocolate, "gems/chocolateGen-idle_00"),
    ("muffin1", obstacles.muffins, "gems/muffin1-idle_00"),
    ("muffin2", obstacles.muffins, "gems/muffin2-idle_00"),
    ("muffinsGen", obstacles.muffins, "gems/muffinsGen-idle_00"),
    ("jelly1", obstacles.jelly, "gems/jelly1-splash_00"),
    ("jelly2", obstacles.jelly, "gems/jelly2-splash_00"),
    ("iced", obstacles.ice, "gems/iced-splash_00"),
    ("collectable1", actives.collectable, "gems/coffee-idle_00"),
    ("magician", actives.magician, "gems/magician-transfrom_00"),
    ("carusel", actives.carousel, "gems/carusel-idle_00"),
    ("bomber", actives.bomber, "gems/bomber-idle_00"),
    ("burner", actives.burner, "gems/burner-idle_00"),
    ("monster", actives.ghost, "gems/monster-idle_00"),
    ("rainbow", pieces.rainbow, "gems/rainbow-look_00"),
    ("boss", boss.boss, "boss/body1"),
]
# Pieces of one colour that a thumbnail draws in the colour of the first ones.
_COLOURED = [
    ("pancakeMaker", actives.stone_maker, "gems/pancakeMaker1-idle_00"),
    ("gingerman", actives.gingerbread, "gems/gingerman1-idle_00"),
    ("movesBomb", actives.moves_bomb, "gems/movesBomb1-idle_00"),
]


def thumbnails(enlarge):
    drawn = {}
    for name, family, picture in _PICKS:
        drawn[f"thumbnail/mini{name}"] = family(enlarge)[picture]
    for name, make, picture in _COLOURED:
        drawn[f"thumbnail/mini{name}"] = make(1, enlarge)[picture]
    for colour in PIECE_COLOURS:
        drawn[f"thumbnail/minigem{colour}"] = pieces.gem(colour, enlarge)[f"gems/gem{colour}-idle_00"]
    return drawn
