"""Cuts the fonts down to the characters that the game's texts use, and a basic set besides, so
that texts typed at run time (names, numbers) still find their letters."""

from fontTools import subset
from fontTools.ttLib import TTFont

BASIC_CHARACTERS = (
    [chr(code) for code in range(0x20, 0x7F)]
    + [chr(code) for code in range(0xA0, 0x180)]
    + list("‘’‚“”„–—…•€™×÷")
)


def cut(source, target, characters):
    """Writes to `target` the font of `source` with only the glyphs of `characters`."""
    options = subset.Options()
    options.layout_features = ["kern", "liga", "calt", "ccmp", "locl", "mark", "mkmk"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted({ord(char) for char in characters}))
    subsetter.subset(font)
    font.save(target)
