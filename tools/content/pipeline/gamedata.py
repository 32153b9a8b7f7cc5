"""Assembles the game-data file of a build from the content sources.

Each section comes from its own kind of source: texts, layout, levels and the sound catalogue from
their small formats, skeletal animations and the tuning tables from JSON files. A tuning file in
"tuning/web" or "tuning/mobile" takes the place of the shared one of the same name for that build.
"""

import json
from pathlib import Path

from . import layout, levels, sounds, texts
from .errors import ContentError

SECTION_ORDER = (
    "LOCALES",
    "ANIMATIONS",
    "LAYOUT",
    "CONFIG",
    "REMOTE_ERRORS_FILTER",
    "LEVELS",
    "LOCKS",
    "CHESTS",
    "MAP_ANIMATIONS",
    "HELPERS",
    "TUTORIALS",
    "PRODUCTS",
    "BACKGROUNDS",
    "EXPERIENCE_LEVELS",
    "SCORING",
    "LIVES_PACKAGES",
    "DAILY_BONUS",
    "SOUNDS",
)
# The sections made from sources of their own; every other one is a tuning file.
ASSEMBLED_SECTIONS = ("LOCALES", "ANIMATIONS", "LAYOUT", "LEVELS", "SOUNDS")
TUNING_SECTIONS = tuple(name for name in SECTION_ORDER if name not in ASSEMBLED_SECTIONS)


def assemble(content, build):
    """The whole game data of a build, its sections in the order that the game reads them."""
    content = Path(content)
    sections = {
        "LOCALES": texts.read_locales(content / "texts"),
        "ANIMATIONS": read_animations(content / "animations"),
        "LAYOUT": layout.read_layout(content / "layout", build),
        "LEVELS": read_levels(content / "levels", build),
        "SOUNDS": sounds.read_catalogue(content / "sounds"),
        **read_tuning(content / "tuning", build),
    }
    return {name: sections[name] for name in SECTION_ORDER}


# The web game stands the levels up to this number lower on its map than their stored places say.
WEB_LOWERED_LEVELS = 123
WEB_LOWERING = 3800


def read_levels(folder, build="mobile"):
    """The LEVELS section; the levels' numbers run from 1 without a gap. A level file gives the
    level's place on the map, the same in both builds; the web's rows store the levels that the web
    game lowers that much higher, so that they stand where the file puts them."""
    rows = [levels.read_level(path) for path in sorted(Path(folder).glob("*.txt"))]
    rows.sort(key=lambda row: row[0])
    for expected, row in enumerate(rows, start=1):
        if row[0] != expected:
            path = Path(folder) / f"{row[0]:03}.txt"
            raise ContentError(path, 1, f"level {expected} is missing or given twice")
        if build == "web" and row[0] <= WEB_LOWERED_LEVELS and row[6]:
            row[6] = levels.raised_position(row[6], WEB_LOWERING)
    return rows


def read_animations(folder):
    """The ANIMATIONS section: one skeleton data set a file, each with its own name."""
    entries = []
    names = {}
    for path in sorted(Path(folder).glob("*.json")):
        entry = read_json(path)
        name = entry.get("name") if isinstance(entry, dict) else None
        if not name:
            raise ContentError(path, 1, 'a skeleton data set needs its "name"')
        if name in names:
            raise ContentError(path, 1, f'the name "{name}" is already used by {names[name].name}')
        names[name] = path
        entries.append(entry)
    return entries


def read_tuning(folder, build):
    """The tuning sections, each from "NAME.json", or from the build's own folder when it has
    one."""
    folder = Path(folder)
    for path in list(folder.glob("*.json")) + list((folder / build).glob("*.json")):
        if path.stem not in TUNING_SECTIONS:
            known = ", ".join(TUNING_SECTIONS)
            raise ContentError(path, 1, f'"{path.stem}" is no section; sections: {known}')
    sections = {}
    for name in TUNING_SECTIONS:
        own = folder / build / f"{name}.json"
        path = own if own.exists() else folder / f"{name}.json"
        if not path.exists():
            raise ContentError(path, 1, f"the section {name} is missing")
        sections[name] = read_json(path)
    return sections


def read_json(path):
    try:
        with open(path, encoding="utf-8") as source:
            return json.load(source)
    except json.JSONDecodeError as fault:
        raise ContentError(path, fault.lineno, fault.msg) from None


def write(data, path):
    with open(path, "w", encoding="utf-8") as target:
        json.dump(data, target, ensure_ascii=False, separators=(",", ":"))
        target.write("\n")
