#!/usr/bin/python3
"""Draws a contact sheet of built atlases: every texture at its untrimmed frame, on the board's
own dark tiles, labelled with its name, one PNG an atlas. It is for looking, not for shipping:

    contact_sheet.py GRAPHICS_FOLDER OUT_FOLDER [ATLAS...]

GRAPHICS_FOLDER holds the atlases (ATLAS.xml beside ATLAS.png); without names, every atlas whose
name begins with "game" is drawn. Beside the sheets, board.png lays out a small board as a level
shows it, from the same textures: the tiles and crust around a hole, jelly, a chain being drawn,
left-out pieces, a magician, and one of each obstacle, so that the pieces can be judged together.
"""

import math
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

TILE = 150
LABEL = 26
COLUMNS = 10
BOARD = ((0x4B, 0x34, 0x82), (0x56, 0x3D, 0x92))
PAGE = (0x24, 0x15, 0x42)
ROOT = Path(__file__).resolve().parents[2]
# A cell's side in logical units, by the build whose graphics folder it is.
CELL_UNITS = {"web": 70, "mobile": 90}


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


# The small board: a hole in the middle, and what stands on each cell ("" for a hole).
BOARD_CELLS = [
    ["gem1-sleep", "gem2-sleep", "gem4-look:5", "gem4-sleep", "gem5-dim", "gem6-sleep",
     "stone3-idle"],
    ["gem2-dim", "gem4-look:1", "captured2-sleep", "gem4-sleep", "gem3-dim", "chocolate-splash",
     "stone1-idle"],
    ["gem5-sleep", "rainbow-look:1", "", "", "gem1-dim", "blocker2-idle", "muffin2-idle"],
    ["gem6-dim", "gem4-look:0", "", "gem7-sleep", "gem2-dim", "monster-idle", "muffin1-idle"],
    ["carusel-idle", "gem3-sleep", "gem1-sleep", "gem5-sleep", "coffee-idle", "burner-idle",
     "bomber-idle"],
    ["pancakeMaker2-idle", "gingerman4-idle", "movesBomb6-idle", "gem6-sleep", "gem2-sleep",
     "muffinsGen-idle", "chocolateGen-idle"],
]
JELLY_CELLS = {(4, 1): 1, (4, 2): 2, (5, 3): 2, (5, 4): 1}
ICED_CELLS = {(0, 1)}
# A magician's piece, and the colour its glasses tell.
MAGICIAN_CELLS = {(4, 3): 2}
CHAIN = [(3, 1), (2, 1), (1, 1), (0, 2)]
ROW_BOMB = (0, 5)
OFFSETS = {"stone": (1, 0), "muffin1": (0, 2), "muffinsGen": (4, 5), "carusel": (0, -1),
           "monster": (0, -2), "coffee": (0, -5), "bomber": (1, -1), "gingerman": (0, -2)}


def board_preview(graphics, layout, cell_units):
    """A board laid out by the game's own rules, from one build's textures, its cell
    `cell_units` logical units a side."""
    named = {}
    scale = 2
    for xml_path in sorted(graphics.glob("game*.xml")):
        scale = float(ElementTree.parse(xml_path).getroot().get("scale"))
        named.update(textures(xml_path))
    cell = round(cell_units * scale)
    rows, columns = len(BOARD_CELLS), len(BOARD_CELLS[0])
    margin = cell // 2
    page = Image.new("RGBA", (columns * cell + 2 * margin, rows * cell + 2 * margin), PAGE)
    records = frame_records(layout)

    def put(name, x, y, turn=0.0, centred=True):
        picture = named.get(name)
        if picture is None:
            return
        shift = (0.0, 0.0)
        if turn:
            # Turned about its own top left, as the game turns a piece of the frame.
            corners = [(cx * math.cos(turn) - cy * math.sin(turn),
                        cx * math.sin(turn) + cy * math.cos(turn))
                       for cx in (0, picture.width) for cy in (0, picture.height)]
            shift = (min(c[0] for c in corners), min(c[1] for c in corners))
            picture = turned(picture, turn)
        left = nearest(x - picture.width / 2) if centred else nearest(x + shift[0])
        top = nearest(y - picture.height / 2) if centred else nearest(y + shift[1])
        page.alpha_composite(picture, (margin + left, margin + top))

    exists = [[bool(name) for name in row] for row in BOARD_CELLS]

    def at(row, column):
        return 0 <= row < rows and 0 <= column < columns and exists[row][column]

    for row in range(rows):
        for column in range(columns):
            if at(row, column):
                tile = "frame/boardBack" if (row + column) % 2 == 0 else "frame/boardBackLight"
                put(tile, column * cell, row * cell, centred=False)
    for row in range(rows):
        for column in range(columns):
            for piece, texture, turn, x, y in frame_pieces(at, row, column, records, scale):
                put(texture, column * cell + x, row * cell + y, turn, centred=False)
    for (row, column), layers in JELLY_CELLS.items():
        put(f"gems/jelly{layers}-splash_00", (column + 0.5) * cell, (row + 0.5) * cell + 3 * scale)
    for index in range(1, len(CHAIN)):
        (r0, c0), (r1, c1) = CHAIN[index - 1], CHAIN[index]
        line = named.get("gems/connectLine_00")
        if line is None:
            continue
        turn = math.atan2(r1 - r0, c1 - c0) + math.pi / 2
        tinted = Image.new("RGBA", line.size, (0x22, 0xB4, 0xF5, 0))
        tinted.putalpha(line.getchannel("A"))
        put_rotated = tinted.rotate(-math.degrees(turn), expand=True)
        x = (c0 + c1 + 1) / 2 * cell
        y = (r0 + r1 + 1) / 2 * cell
        page.alpha_composite(put_rotated, (margin + nearest(x - put_rotated.width / 2),
                                           margin + nearest(y - put_rotated.height / 2)))
    for row in range(rows):
        for column in range(columns):
            skin = BOARD_CELLS[row][column]
            if not skin:
                continue
            stem, _, frame = skin.partition(":")
            offset = next((o for key, o in OFFSETS.items() if stem.startswith(key)), (0, 0))
            x = (column + 0.5) * cell + offset[0] * scale
            y = (row + 0.5) * cell + offset[1] * scale
            if (row, column) == ROW_BOMB:
                put("gems/bomb-glow_03", x, y)
                put("gems/bomb-arrows_02", x, y, math.pi / 2)
            put(f"gems/{stem}_{int(frame or 0):02d}", x, y)
            if stem.startswith("captured"):
                put("gems/captured", (column + 0.5) * cell + 1 * scale,
                    (row + 0.5) * cell + 19 * scale)
            if (row, column) in MAGICIAN_CELLS:
                put(f"gems/glass{MAGICIAN_CELLS[row, column]}", x, y - 3 * scale)
            if (row, column) in ICED_CELLS:
                put("gems/iced-splash_00", (column + 0.5) * cell + 9 * scale,
                    (row + 0.5) * cell + 13 * scale)
    return page


def nearest(value):
    """The whole pixel nearest to `value`, halves always up, so that pieces half a pixel apart
    keep their spacing wherever they stand (rounding halves to even would not)."""
    return math.floor(value + 0.5)


def turned(picture, turn):
    """The picture turned clockwise by `turn` radians. A quarter turn, as the layout writes it
    to six decimals, is turned exactly: resampling would leave a clear seam at its edge."""
    quarters = turn / (math.pi / 2)
    if abs(quarters - round(quarters)) < 1e-4:
        exact = (None, Image.Transpose.ROTATE_270, Image.Transpose.ROTATE_180,
                 Image.Transpose.ROTATE_90)[round(quarters) % 4]
        return picture.transpose(exact) if exact is not None else picture
    return picture.rotate(-math.degrees(turn), expand=True)


def frame_records(layout):
    """The frame's layout records, {piece: {x, y, rotation}}, read from its layout file."""
    records = {}
    for line in layout.read_text(encoding="utf-8").splitlines():
        if "=" not in line or line.startswith("#"):
            continue
        key, value = (part.strip() for part in line.split("=", 1))
        piece, _, field = key.partition(".")
        records.setdefault(piece, {})[field] = float(value)
    return records


def frame_pieces(at, row, column, records, scale):
    """The crust pieces of one cell, by the frame's rules, each with its texture and place."""
    pieces = []
    if at(row, column):
        left, right = not at(row, column - 1), not at(row, column + 1)
        top, bottom = not at(row - 1, column), not at(row + 1, column)
        edges = [("leftMargin", left, "frame/verticalEdge"),
                 ("rightMargin", right, "frame/verticalEdge"),
                 ("topMargin", top, "frame/horizontalEdge"),
                 ("bottomMargin", bottom, "frame/horizontalEdge"),
                 ("topLeftCorner", left and top and not at(row - 1, column - 1),
                  "frame/exteriorCorner"),
                 ("bottomLeftCorner", left and bottom and not at(row + 1, column - 1),
                  "frame/exteriorCorner"),
                 ("topRightCorner", right and top and not at(row - 1, column + 1),
                  "frame/exteriorCorner"),
                 ("bottomRightCorner", right and bottom and not at(row + 1, column + 1),
                  "frame/exteriorCorner")]
    else:
        edges = [("topLeftIntCorner", at(row, column - 1) and at(row - 1, column),
                  "frame/interiorCorner"),
                 ("topRightIntCorner", at(row, column + 1) and at(row - 1, column),
                  "frame/interiorCorner"),
                 ("bottomLeftIntCorner", at(row, column - 1) and at(row + 1, column),
                  "frame/interiorCorner"),
                 ("bottomRightIntCorner", at(row, column + 1) and at(row + 1, column),
                  "frame/interiorCorner")]
    for name, drawn, texture in edges:
        if drawn:
            record = records.get(name, {})
            pieces.append((name, texture, record.get("rotation", 0.0),
                           record.get("x", 0) * scale, record.get("y", 0) * scale))
    return pieces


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
    if graphics.name in CELL_UNITS:
        layout = ROOT / "content/layout" / graphics.name / "Frame.txt"
        board_preview(graphics, layout, CELL_UNITS[graphics.name]).save(out / "board.png")
        print(f"{out / 'board.png'}: a board as a level shows it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
