import importlib
import random
import unittest

from PIL import Image

importlib.import_module("support")  # puts the tools on the import path

from pipeline import atlas, packer  # noqa: E402

# Sets of picture sizes that stress the packer differently.
SIZE_SETS = {
    "one": [(10, 10)],
    "equal squares": [(32, 32)] * 40,
    "one wide among small": [(500, 8)] + [(12, 30)] * 25,
    "thin and tall": [(1, 120), (3, 90), (2, 2), (120, 1)] * 6,
}
_RANDOM = random.Random(7)
SIZE_SETS["random"] = [(_RANDOM.randint(1, 90), _RANDOM.randint(1, 90)) for _ in range(60)]


def gap_between(a, b):
    """The clear pixels between two rectangles along the axis that separates them."""
    horizontal = max(b.x - (a.x + a.width), a.x - (b.x + b.width))
    vertical = max(b.y - (a.y + a.height), a.y - (b.y + b.height))
    return max(horizontal, vertical)


class PackerTest(unittest.TestCase):
    def test_placements_keep_twice_the_margin_apart_and_stay_on_the_sheet(self):
        for margin in (0, 1, 3):
            for name, sizes in SIZE_SETS.items():
                with self.subTest(name, margin=margin):
                    keyed = {f"p{i}": size for i, size in enumerate(sizes)}
                    width, height, placements = packer.pack(keyed, margin, 2048)
                    places = list(placements.values())
                    self.assertEqual(len(places), len(sizes))
                    for place in places:
                        self.assertEqual((place.width, place.height), keyed[place.key])
                        self.assertGreaterEqual(min(place.x, place.y), margin)
                        self.assertLessEqual(place.x + place.width + margin, width)
                        self.assertLessEqual(place.y + place.height + margin, height)
                    for i, a in enumerate(places):
                        for b in places[i + 1 :]:
                            self.assertGreaterEqual(gap_between(a, b), 2 * margin, (a, b))

    def test_a_picture_larger_than_the_sheet_is_refused(self):
        for size in ((300, 10), (10, 300)):
            with self.subTest(size=size):
                with self.assertRaises(packer.SheetTooSmall):
                    packer.pack({"big": size}, 1, 256)

    def test_a_largest_side_between_the_usual_widths_lets_large_pictures_stand_abreast(self):
        sections = {f"map1-{k}": (1140, 1140) for k in range(1, 5)}
        width, height, placements = packer.pack(sections, 2, 2400)
        self.assertEqual((width, height), (2400, 2288))
        self.assertEqual(sorted({p.y for p in placements.values()}), [2, 1146])


def solid(width, height, colour):
    return Image.new("RGBA", (width, height), colour)


class AtlasTest(unittest.TestCase):
    def test_edges_are_extruded_and_neighbours_never_share_a_pixel(self):
        colours = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 128), (9, 9, 9, 255)]
        images = [solid(7 + i, 5 + 2 * i, colour) for i, colour in enumerate(colours * 3)]
        pictures = [atlas.trim(f"p{i}", image) for i, image in enumerate(images)]
        extrude, padding = 2, 2
        sheet, placements = atlas.build(pictures, extrude, padding, 1024)
        owner = {}
        for picture in pictures:
            place = placements[picture.name]
            colour = picture.image.getpixel((0, 0))
            for x in range(place.x - extrude, place.x + place.width + extrude):
                for y in range(place.y - extrude, place.y + place.height + extrude):
                    self.assertEqual(sheet.getpixel((x, y)), colour, (picture.name, x, y))
                    self.assertNotIn((x, y), owner, f"{picture.name} overlaps {owner.get((x, y))}")
                    owner[(x, y)] = picture.name
        for x in range(sheet.width):
            for y in range(sheet.height):
                if (x, y) not in owner:
                    self.assertEqual(sheet.getpixel((x, y))[3], 0, (x, y))
        places = list(placements.values())
        for i, a in enumerate(places):
            for b in places[i + 1 :]:
                self.assertGreaterEqual(gap_between(a, b), 2 * extrude + padding, (a, b))

    def test_trimming_keeps_the_frame_in_the_description(self):
        image = Image.new("RGBA", (12, 10), (0, 0, 0, 0))
        image.paste(solid(4, 3, (1, 2, 3, 255)), (5, 2))
        untrimmed = atlas.trim("panels/full", solid(6, 6, (5, 5, 5, 255)))
        trimmed = atlas.trim("panels/okButton", image)
        empty = atlas.trim("panels/empty", Image.new("RGBA", (8, 8)))
        sheet, placements = atlas.build([trimmed, untrimmed, empty], 1, 2, 256)
        text = atlas.describe("common.png", 2, [trimmed, untrimmed, empty], placements)
        place = placements["panels/okButton"]
        self.assertIn(
            f'<SubTexture name="panels/okButton" x="{place.x}" y="{place.y}" width="4" height="3" '
            'frameX="-5" frameY="-2" frameWidth="12" frameHeight="10"/>',
            text,
        )
        self.assertRegex(text, r'name="panels/full" x="\d+" y="\d+" width="6" height="6"/>')
        self.assertRegex(text, r'name="panels/empty" [^>]*width="1" height="1" frameX="0"')
        self.assertTrue(text.startswith('<TextureAtlas imagePath="common.png" scale="2">'))
        self.assertTrue(text.rstrip().endswith("</TextureAtlas>"))


if __name__ == "__main__":
    unittest.main()
