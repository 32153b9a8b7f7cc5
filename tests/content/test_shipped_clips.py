"""What the shipped full-frame clips and the map's decorations need of the art and the timers."""

import json
import unittest

from support import ROOT

CONTENT = ROOT / "content"
BUILDS = ("web", "mobile")
# The level's end cuts a clip off after this long, and the finale sooner; a clip must reach its
# last frame before, so that the player sees it end as it was drawn.
LONGEST_SECONDS = {"LevelComplete": 3.5, "LevelFailed": 3.5, "GrandFinale": 1.5}


def textures(build, atlas=None):
    """The names of the drawn pictures that the build carries, of one atlas or of all."""
    names = set()
    for folder in sorted((CONTENT / "art").iterdir()):
        if atlas and folder.name != atlas:
            continue
        for path in folder.rglob("*.svg"):
            name = path.relative_to(folder).as_posix()[: -len(".svg")]
            stem, _, variant = name.rpartition(".")
            if variant in BUILDS:
                if variant == build:
                    names.add(stem)
            else:
                names.add(name)
    return names


def rig_textures(rig):
    for slot in rig["slots"]:
        for attachment in slot.get("attachments", {}).values():
            if "texture" in attachment:
                yield attachment["texture"]


class ShippedClipsTest(unittest.TestCase):
    def test_the_level_end_clips_end_before_they_are_cut_off(self):
        for name, longest in LONGEST_SECONDS.items():
            with self.subTest(clip=name):
                library = json.loads((CONTENT / "clips" / f"{name}.json").read_text())
                clip = library["clips"][library["main"]]
                self.assertFalse(clip.get("loops", True), "a level-end clip must come to an end")
                seconds = clip["frames"] / clip.get("frameRate", 30)
                self.assertLessEqual(seconds, longest)

    def test_every_picture_that_a_clip_shows_is_drawn_in_both_builds(self):
        for build in BUILDS:
            drawn = textures(build)
            for path in sorted((CONTENT / "clips").glob("*.json")):
                library = json.loads(path.read_text())
                for clip in library["clips"].values():
                    for layer in clip.get("layers", []):
                        if layer.get("kind") == "image":
                            with self.subTest(build=build, clip=path.stem, layer=layer["name"]):
                                self.assertTrue(layer["texture"] in drawn, layer["texture"])

    def test_every_decoration_of_the_map_has_its_rig_and_its_pictures(self):
        rigs = json.loads((CONTENT / "animations" / "mapAnim.json").read_text())["rigs"]
        for build in BUILDS:
            drawn = textures(build, "mapAnim")
            rows = json.loads((CONTENT / "tuning" / build / "MAP_ANIMATIONS.json").read_text())
            self.assertTrue(rows)
            for row in rows:
                with self.subTest(build=build, decoration=row["id"]):
                    self.assertIn(row["type"], rigs)
                    rig = rigs[row["type"]]
                    self.assertIn("start", rig["animations"])
                    for texture in rig_textures(rig):
                        self.assertTrue(texture in drawn, texture)


if __name__ == "__main__":
    unittest.main()
