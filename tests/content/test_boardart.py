import importlib
import json
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops, ImageStat
from support import ROOT, Files

importlib.import_module("support")  # puts the tools on the import path

from pipeline import boardart, pictures, plan  # noqa: E402

ART = ROOT / "content" / "art"
COLOURS = range(1, 7)


def listed_textures():
    """Every texture of the board atlases, by atlas, as their lists give them."""
    return {folder.name: set(plan.atlas_texture_names(folder))
            for folder in sorted(ART.glob("game*")) if (folder / plan.ATLAS_SETTINGS).exists()}


def frame_set(names, stem):
    """The game's frame set of a stem: the names that begin with "gems/" + stem + "_"."""
    prefix = f"gems/{stem}_".lower()
    return sorted((name for name in names if name.lower().startswith(prefix)), key=str.lower)


def rendered(test, pictures_by_name, name, scale=2):
    """A generated picture drawn as the atlas draws it, as RGBA pixels."""
    files = Files(test)
    svg = files.write(name.replace("/", "_") + ".svg", pictures_by_name[name])
    png = svg.with_suffix(".png")
    pictures.render(svg, png, scale)
    with Image.open(png) as image:
        return image.convert("RGBA")


def in_grey(picture):
    """The picture on a board tile, as a player without colour sees it."""
    tile = Image.new("RGBA", picture.size, (0x4B, 0x34, 0x82, 255))
    tile.alpha_composite(picture)
    return tile.convert("L")


def all_pictures():
    pictures = {}
    for family in boardart.FAMILIES:
        pictures.update(boardart.draw(family, 1.0))
    return pictures


class BoardArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.atlases = listed_textures()
        cls.names = set().union(*cls.atlases.values())
        cls.pictures = all_pictures()

    def test_every_frame_set_that_the_board_plays_is_there(self):
        stems = ["rainbow-sleep", "rainbow-select", "rainbow-deselect", "bomb-glow",
                 "bomb-arrows", "iced-splash", "gem-burn", "fireProjectile", "connectLine",
                 "click-effect", "bonus-effect", "magician-transfrom", "carusel-idle",
                 "carusel-spin", "monster-idle", "monster-stun", "monster-attack", "coffee-idle",
                 "collectable10-splash", "burner-idle", "bomber-idle", "bomber-shot",
                 "bomber-hit", "jelly1-splash", "jelly2-splash", "chocolate-appear",
                 "chocolate-splash", "chocolate-spray", "chocolate-spread", "chocolate-shot",
                 "chocolateGen-idle", "muffin1-idle", "muffin2-idle", "muffin2-splash",
                 "muffin10-splash", "muffinsGen-idle", "muffinsGen-spit", "blocker1-idle",
                 "blocker2-idle", "blocker1-splash", "muffin20-splash", "blocker20-splash",
                 "stone20-splash", "stone30-splash", "monster0-splash", "carusel0-splash",
                 "burner0-splash", "bomber0-splash"]
        stems += [f"stone{level}-{state}" for level in (1, 2, 3) for state in ("idle", "splash")]
        for colour in list(COLOURS) + [7]:
            stems += [f"gem{colour}-{state}" for state in
                      ("sleep", "dim", "select", "deselect", "look", "idle", "splash")]
            stems += [f"captured{colour}-{state}" for state in
                      ("sleep", "dim", "select", "deselect")]
        for colour in COLOURS:
            stems += [f"pancakeMaker{colour}-{state}" for state in ("idle", "spit", "splash")]
            stems += [f"gingerman{colour}-{state}" for state in
                      ("idle", "select", "deselect", "climb")]
            stems += [f"movesBomb{colour}-{state}" for state in ("idle", "splash")]
        for stem in stems:
            with self.subTest(stem):
                self.assertTrue(frame_set(self.names, stem))
        colorEffect = [name for name in self.names if name.startswith("helpers/colorEffect_")]
        self.assertTrue(colorEffect)

    def test_every_single_picture_that_the_board_shows_is_there(self):
        names = ["gems/newMuffin", "gems/newPancake", "effects/glow", "bossHpBar", "bossHpMeter",
                 "particles/trailing", "particles/starParticle", "particles/hitBoss",
                 "particles/showLine", "cursors/smash", "cursors/wand", "cursors/switch"]
        names += [f"frame/{piece}" for piece in ("boardBack", "boardBackLight", "verticalEdge",
                                                 "horizontalEdge", "exteriorCorner",
                                                 "interiorCorner", "exitColumn")]
        names += [f"effects/rc-bomb{colour}" for colour in COLOURS]
        names += [f"effects/bomb-hint{colour}" for colour in list(COLOURS) + [7]]
        names += [f"gems/glass{colour}" for colour in COLOURS]
        names += [f"messages/message{colour}-{level}" for colour in list(COLOURS) + [0, 7]
                  for level in (1, 2, 3)] + ["messages/message0-4"]
        for name in names:
            with self.subTest(name):
                self.assertIn(name, self.names)

    def test_a_looking_piece_has_a_frame_for_each_of_eight_directions(self):
        for stem in [f"gem{colour}-look" for colour in list(COLOURS) + [7]] + ["rainbow-look"]:
            with self.subTest(stem):
                self.assertEqual(len(frame_set(self.names, stem)), 8)

    def test_the_cage_overlay_is_the_first_frame_of_its_prefix(self):
        # The overlay is every texture that begins with "gems/captured", caged skins included,
        # and shows its first frame.
        caged = sorted((name for name in self.names if name.startswith("gems/captured")),
                       key=str.lower)
        self.assertEqual(caged[0], "gems/captured")

    def test_animations_that_stop_on_their_last_frame_end_at_rest(self):
        # Idle looks of pieces other than the plain ones and the bombs (which play theirs on top
        # of the skin and let it go) replay their skin and stay on its last frame, and a let-go
        # piece stays on the last frame of its deselection.
        on_top = ("gems/gem", "gems/rowBomb", "gems/columnBomb", "gems/leftDiagonalBomb",
                  "gems/rightDiagonalBomb", "gems/crossBomb")
        replayed = [name[len("gems/"):-len("_00")] for name in self.pictures
                    if name.endswith("-idle_00") and not name.startswith(on_top)]
        replayed += ["rainbow-sleep"] + [f"captured{colour}-sleep" for colour in COLOURS]
        for stem in replayed:
            with self.subTest(stem):
                frames = frame_set(self.pictures, stem)
                self.assertGreater(len(frames), 1)
                self.assertEqual(self.pictures[frames[0]], self.pictures[frames[-1]])
        for colour in list(COLOURS) + [7]:
            with self.subTest(colour=colour):
                last = frame_set(self.pictures, f"gem{colour}-deselect")[-1]
                self.assertEqual(self.pictures[last], self.pictures[f"gems/gem{colour}-sleep_00"])

    def test_every_picture_is_an_svg_with_a_size(self):
        for name, text in self.pictures.items():
            with self.subTest(name):
                root = ElementTree.fromstring(text)
                self.assertGreater(float(root.get("width")), 0)
                self.assertGreater(float(root.get("height")), 0)

    def test_the_rigs_take_their_pictures_from_the_atlas_they_are_built_with(self):
        rigs = json.loads((ROOT / "content/animations/boardAnim.json").read_text())["rigs"]
        self.assertTrue({"bossAnim", "hammerHit", "detonatorHit", "wandHit",
                         "movesBombExplosion"} <= set(rigs))
        boss = rigs["bossAnim"]["animations"]
        for stage in (1, 2, 3, 4):
            self.assertIn(f"idle{stage}", boss)
            self.assertIn(f"hit{stage}", boss)
        self.assertTrue({"transition1", "transition2", "transition3", "die"} <= set(boss))
        for name, rig in rigs.items():
            atlas = self.atlases["game22" if name == "bossAnim" else "gameAnim"]
            for slot in rig["slots"]:
                for attachment in slot["attachments"].values():
                    with self.subTest(name, texture=attachment["texture"]):
                        self.assertIn(attachment["texture"], atlas)


class BoardArtLooksTest(unittest.TestCase):
    """Rules of the drawings that a player sees, checked on their pixels."""

    # Of the pixels that either picture covers, the share that must differ visibly in grey.
    VISIBLY_DIFFERENT = 0.15
    GREY_STEP = 24

    @classmethod
    def setUpClass(cls):
        cls.pictures = all_pictures()

    def test_the_crust_meets_its_corners_without_a_seam_at_every_quarter_turn(self):
        # The layout turns the one corner picture into each corner of the board and of its holes,
        # but never turns an edge; each corner's sides that join an edge must show the edge's
        # profile across its width, whichever way the corner is turned.
        across_row = rendered(self, self.pictures, "frame/horizontalEdge").crop((0, 0, 1, 24))
        across_column = rendered(self, self.pictures, "frame/verticalEdge").crop((0, 0, 24, 1))
        turns = [None, Image.Transpose.ROTATE_270, Image.Transpose.ROTATE_180,
                 Image.Transpose.ROTATE_90]
        for corner in ("frame/exteriorCorner", "frame/interiorCorner"):
            picture = rendered(self, self.pictures, corner)
            for quarter, turn in enumerate(turns):
                turned = picture.transpose(turn) if turn is not None else picture
                # Drawn unturned, the corner joins its edges along its bottom and right sides;
                # the quarter turns take those sides round with it.
                sides = {0: ("bottom", "right"), 1: ("left", "bottom"), 2: ("top", "left"),
                         3: ("right", "top")}[quarter]
                for side in sides:
                    seam = {"top": (0, 0, 24, 1), "bottom": (0, 23, 24, 24),
                            "left": (0, 0, 1, 24), "right": (23, 0, 24, 24)}[side]
                    edge = across_column if side in ("top", "bottom") else across_row
                    difference = ImageChops.difference(turned.crop(seam), edge)
                    with self.subTest(corner, quarter=quarter, side=side):
                        self.assertLess(max(high for _, high in difference.getextrema()), 24)

    def test_states_that_play_tells_apart_look_different_also_in_grey(self):
        pairs = [(f"gem{colour}-sleep", f"gem{colour}-dim") for colour in list(COLOURS) + [7]]
        pairs += [(f"captured{colour}-sleep", f"captured{colour}-dim")
                  for colour in list(COLOURS) + [7]]
        pairs += [("jelly1-splash", "jelly2-splash"), ("stone1-idle", "stone2-idle"),
                  ("stone2-idle", "stone3-idle"), ("blocker1-idle", "blocker2-idle"),
                  ("muffin1-idle", "muffin2-idle"), ("gem1-sleep", "gem7-sleep")]
        for first, second in pairs:
            with self.subTest(first=first, second=second):
                one = rendered(self, self.pictures, f"gems/{first}_00")
                other = rendered(self, self.pictures, f"gems/{second}_00")
                covered = ImageChops.lighter(one.getchannel("A"), other.getchannel("A"))
                covered = covered.point(lambda alpha: 255 if alpha > 32 else 0)
                changed = ImageChops.difference(in_grey(one), in_grey(other))
                changed = changed.point(lambda step: 255 if step > self.GREY_STEP else 0)
                changed = ImageChops.multiply(changed, covered)
                share = ImageStat.Stat(changed).sum[0] / ImageStat.Stat(covered).sum[0]
                self.assertGreater(share, self.VISIBLY_DIFFERENT)


if __name__ == "__main__":
    unittest.main()
