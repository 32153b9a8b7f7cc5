#!/usr/bin/python3
"""Draws a contact sheet of built atlases: every texture at its untrimmed frame, on the board's
own dark tiles, labelled with its name, one PNG an atlas. It is for looking, not for shipping:

    contact_sheet.py GRAPHICS_FOLDER OUT_FOLDER [ATLAS...]

GRAPHICS_FOLDER holds the atlases (ATLAS.xml beside ATLAS.png); without names, every atlas whose
name begins with "game" is drawn.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

TILE = 150
LABEL = 26
COLUMNS = 10
BOARD = ((0x4B, 0x34, 0x82), (0x56, 0x3D, 0x92))
PAGE = (0x24, 0x15, 0x42)


def textures(xml_path):
    """(name, picture) for each texture of an atlas, each at its untrimmed frame."""
    root = ElementTree.parse(xml_path).getroot()
    with Image.open(xml_path.with_name(root.get("imagePath"))) as sheet:
        sheet = sheet.convert("RGBA")
        for item in root.iter("SubTexture"):
            x, y, width, height = (int(item.get(key)) for key in ("x", "y", "width", "height"))
            picture = sheet.crop((x, y, x + width, y + height))
            if item.get("frameWidth"):
                frame = Image.new("RGBA", (int(item.get("frameWidth")),
                                           int(item.get("frameHeight"))))
                frame.paste(picture, (-int(item.get("frameX")), -int(item.get("frameY"))))
                picture = frame
            yield item.get("name"), picture


def sheet(named):
    rows = (len(named) + COLUMNS - 1) // COLUMNS
    page = Image.new("RGBA", (COLUMNS * TILE, rows * (TILE + LABEL)), PAGE)
    draw = ImageDraw.Draw(page)
    font = ImageFont.load_default()
    for index, (name, picture) in enumerate(named):
        left = (index % COLUMNS) * TILE
        top = (index // COLUMNS) * (TILE + LABEL)
        draw.rectangle((left + 1, top + 1, left + TILE - 2, top + TILE - 2), fill=BOARD[index % 2])
        fitted = picture.copy()
        fitted.thumbnail((TILE - 6, TILE - 6))
        page.alpha_composite(fitted, (left + (TILE - fitted.width) // 2,
                                      top + (TILE - fitted.height) // 2))
        label = name.split("/")[-1]
        draw.text((left + 4, top + TILE + 2), label, fill=(255, 250, 240), font=font)
        size = f"{picture.width}x{picture.height}"
        draw.text((left + 4, top + TILE + 13), size, fill=(185, 170, 220), font=font)
    return page


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    graphics, out = Path(arguments[0]), Path(arguments[1])
    names = arguments[2:] or sorted(path.stem for path in graphics.glob("game*.xml"))
    out.mkdir(parents=True, exist_ok=True)
    for atlas in names:
        named = sorted(textures(graphics / f"{atlas}.xml"))
        target = out / f"{atlas}.png"
        sheet(named).save(target)
        print(f"{target}: {len(named)} textures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
