"""Builds a texture atlas from rendered pictures: trims them, packs them, extrudes their edges and
describes them.

Each picture is trimmed to its visible pixels; the description keeps the untrimmed frame, so the
game places it as drawn. Around every placed picture its outermost pixels are repeated
`extrude` times, and `padding` clear pixels separate neighbours, so that filtering at any scale
reads only the picture's own colours.
"""

from dataclasses import dataclass
from xml.sax.saxutils import quoteattr

from PIL import Image

from . import packer


@dataclass
class Picture:
    """One rendered picture: its name in the atlas, its trimmed pixels and its untrimmed frame."""

    name: str
    image: Image.Image
    left: int
    top: int
    frame_width: int
    frame_height: int

    @property
    def trimmed(self):
        return (self.left, self.top, self.image.width, self.image.height) != (
            0,
            0,
            self.frame_width,
            self.frame_height,
        )


def trim(name, image):
    """The visible part of a picture. A picture with nothing visible keeps one clear pixel."""
    image = image.convert("RGBA")
    box = image.getchannel("A").getbbox() or (0, 0, 1, 1)
    return Picture(name, image.crop(box), box[0], box[1], image.width, image.height)


def margin(extrude, padding):
    """The space that the packer keeps around each picture."""
    return extrude + (padding + 1) // 2


def build(pictures, extrude, padding, max_size):
    """Packs the pictures; returns the sheet and the placements by name."""
    sizes = {picture.name: picture.image.size for picture in pictures}
    width, height, placements = packer.pack(sizes, margin(extrude, padding), max_size)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for picture in pictures:
        place = placements[picture.name]
        sheet.paste(extruded(picture.image, extrude), (place.x - extrude, place.y - extrude))
    return sheet, placements


def extruded(image, extrude):
    """The image with its edge pixels repeated `extrude` times on every side."""
    if extrude == 0:
        return image
    width, height = image.size
    grown = Image.new("RGBA", (width + 2 * extrude, height + 2 * extrude))
    grown.paste(image, (extrude, extrude))
    edges = [
        ((0, 0, width, 1), (extrude, 0), (width, extrude)),
        ((0, height - 1, width, height), (extrude, extrude + height), (width, extrude)),
        ((0, 0, 1, height), (0, extrude), (extrude, height)),
        ((width - 1, 0, width, height), (extrude + width, extrude), (extrude, height)),
    ]
    for box, place, size in edges:
        grown.paste(image.crop(box).resize(size, Image.NEAREST), place)
    corners = {
        (0, 0): (0, 0),
        (width - 1, 0): (extrude + width, 0),
        (0, height - 1): (0, extrude + height),
        (width - 1, height - 1): (extrude + width, extrude + height),
    }
    for source, place in corners.items():
        grown.paste(Image.new("RGBA", (extrude, extrude), image.getpixel(source)), place)
    return grown


def describe(image_path, scale, pictures, placements):
    """The atlas description that the engine reads."""
    lines = [f"<TextureAtlas imagePath={quoteattr(image_path)} scale={quoteattr(_number(scale))}>"]
    for picture in sorted(pictures, key=lambda p: p.name):
        place = placements[picture.name]
        attributes = [
            ("name", picture.name),
            ("x", place.x),
            ("y", place.y),
            ("width", place.width),
            ("height", place.height),
        ]
        if picture.trimmed:
            attributes += [
                ("frameX", -picture.left),
                ("frameY", -picture.top),
                ("frameWidth", picture.frame_width),
                ("frameHeight", picture.frame_height),
            ]
        text = " ".join(f"{key}={quoteattr(str(value))}" for key, value in attributes)
        lines.append(f"  <SubTexture {text}/>")
    lines.append("</TextureAtlas>")
    return "\n".join(lines) + "\n"


def _number(value):
    return str(int(value)) if float(value).is_integer() else str(value)
