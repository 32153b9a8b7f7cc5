"""Cuts the fonts down to the characters that the game's texts use, and a basic set besides, so
that texts typed at run time (names, numbers) still find their letters: the Latin letters of the
game's languages and the Greek alphabet with its accents."""

from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

from . import texts
from .errors import ContentError

BASIC_CHARACTERS = (
    [chr(code) for code in range(0x20, 0x7F)]
    + [chr(code) for code in range(0xA0, 0x180)]
    + [chr(code) for code in range(0x384, 0x3D0)]
    + list("‘’‚“”„–—…•€™×÷")
)


def check_coverage(source, folder):
    """Refuses a text that uses a character the font cannot show, at the text's file and line."""
    font = TTFont(source)
    shown = set(font.getBestCmap())
    for path in sorted(Path(folder).glob("*.txt")):
        for key, (text, number) in texts.read_texts(path).items():
            missing = sorted({char for char in text if ord(char) not in shown and char != "\n"})
            if missing:
                shown_missing = ", ".join(missing)
                raise ContentError(path, number, f'the font cannot show {shown_missing} of "{key}"')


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
