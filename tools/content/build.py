#!/usr/bin/python3
"""The content build's one command. Each subcommand makes one group of outputs:

    plan SOURCES BUILD OUT WORK NODE_MODULES PLAN   the CMake code of the whole content build
    render SVG PNG --settings FILE --build BUILD    one picture of an atlas, drawn at its scale
    draw FAMILY WORK --settings FILE --build BUILD  a generated family of an atlas's pictures
    textures FOLDER                                 rewrites an atlas's list of textures
    pack NAME NAME=PNG... --settings FILE --build BUILD --out FOLDER
                                                    an atlas: its description and its pictures
    background SVG JPG --settings FILE --build BUILD
                                                    a single picture without transparency
    sound ABC MP3                                   a sound, from its tune
    font SOURCE TARGET --texts FOLDER               a font, cut down to the texts' characters
    copy SOURCE TARGET                              a file that ships as it is, such as a licence
    notices LIST TARGET --build BUILD --node-modules FOLDER
                                                    the notices of every part the build carries
    data SOURCES TARGET --build BUILD               the game-data file

A fault in a source is printed as "file:line: what is wrong", and the command fails.
"""

import argparse
import shutil
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))

from pipeline import atlas, boardart, fonts, gamedata, packer, pictures  # noqa: E402
from pipeline import notices, plan, sounds, texts  # noqa: E402
from pipeline.errors import ContentError  # noqa: E402
from pipeline.plan import ATLAS_DEFAULTS, ATLAS_SETTINGS, BACKGROUND_DEFAULTS  # noqa: E402
from pipeline.textfile import read_settings  # noqa: E402


def run_plan(arguments):
    planner = plan.Planner(
        arguments.content, arguments.build, arguments.out, arguments.work, arguments.node_modules
    )
    commands = planner.plan()
    root = Path(arguments.content).resolve().parent
    script = Path(__file__).resolve()
    code = plan.cmake_code(commands, planner.settings_files, sys.executable, script, root)
    Path(arguments.plan).write_text(code, encoding="utf-8")


def run_render(arguments):
    settings = read_settings(arguments.settings, ATLAS_DEFAULTS, arguments.build)
    Path(arguments.png).parent.mkdir(parents=True, exist_ok=True)
    pictures.render(arguments.svg, arguments.png, drawing_zoom(settings))


def drawing_zoom(settings):
    """Pixels per unit of a drawing: the atlas's scale, times its enlargement for this build."""
    return float(settings["scale"]) * float(settings["enlarge"])


def run_draw(arguments):
    settings = read_settings(arguments.settings, ATLAS_DEFAULTS, arguments.build)
    drawings = boardart.draw(arguments.family, float(settings["enlarge"]), arguments.build)
    for name, svg_text in drawings.items():
        svg = Path(arguments.work) / f"{name}.svg"
        svg.parent.mkdir(parents=True, exist_ok=True)
        svg.write_text(svg_text, encoding="utf-8")
        pictures.render(svg, svg.with_suffix(".png"), drawing_zoom(settings))


def run_pack(arguments):
    settings = read_settings(arguments.settings, ATLAS_DEFAULTS, arguments.build)
    trimmed = []
    for entry in arguments.pictures:
        name, _, png = entry.partition("=")
        with Image.open(png) as image:
            trimmed.append(atlas.trim(name, image))
    try:
        sheet, placements = atlas.build(
            trimmed, settings["extrude"], settings["padding"], settings["maxSize"]
        )
    except packer.SheetTooSmall as fault:
        raise ContentError(arguments.settings, 1, f"the atlas {arguments.name}: {fault}") from None
    out = Path(arguments.out)
    out.mkdir(parents=True, exist_ok=True)
    if settings["format"] == "jpg":
        pictures.write_jpg(sheet, out / f"{arguments.name}.jpg")
        image_path = f"{arguments.name}.jpg"
    else:
        pictures.write_png(sheet, out / f"{arguments.name}.png")
        pictures.write_atf(sheet, out / f"{arguments.name}.atf")
        image_path = f"{arguments.name}.png"
    description = atlas.describe(image_path, settings["scale"], trimmed, placements)
    (out / f"{arguments.name}.xml").write_text(description, encoding="utf-8")


def run_textures(arguments):
    folder = Path(arguments.folder)
    names = plan.atlas_texture_names(folder)
    head = (f"# Every texture of the atlas {folder.name}, one a line. The content build checks "
            "that its\n# pictures make exactly these; `build.py textures` rewrites the list.\n")
    (folder / plan.ATLAS_TEXTURES).write_text(head + "".join(f"{name}\n" for name in names),
                                              encoding="utf-8")


def run_background(arguments):
    # An atlas whose pictures are single JPEGs in this build gives its own settings.
    own = Path(arguments.settings).name == ATLAS_SETTINGS
    defaults = ATLAS_DEFAULTS if own else BACKGROUND_DEFAULTS
    settings = read_settings(arguments.settings, defaults, arguments.build)
    Path(arguments.jpg).parent.mkdir(parents=True, exist_ok=True)
    png = Path(arguments.jpg).with_suffix(".render.png")
    pictures.render(arguments.svg, png, settings["scale"])
    with Image.open(png) as image:
        pictures.write_jpg(image.convert("RGBA"), arguments.jpg)
    png.unlink()


def run_sound(arguments):
    Path(arguments.mp3).parent.mkdir(parents=True, exist_ok=True)
    sounds.make_mp3(arguments.abc, arguments.mp3)


def run_font(arguments):
    fonts.check_coverage(arguments.source, arguments.texts)
    characters = texts.used_characters(texts.read_locales(arguments.texts))
    Path(arguments.target).parent.mkdir(parents=True, exist_ok=True)
    fonts.cut(arguments.source, arguments.target, characters | set(fonts.BASIC_CHARACTERS))


def run_copy(arguments):
    Path(arguments.target).parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(arguments.source, arguments.target)


def run_notices(arguments):
    parts = notices.read_list(arguments.list, arguments.build, arguments.node_modules)
    Path(arguments.target).parent.mkdir(parents=True, exist_ok=True)
    notices.write(parts, arguments.target)


def run_data(arguments):
    data = gamedata.assemble(arguments.content, arguments.build)
    Path(arguments.target).parent.mkdir(parents=True, exist_ok=True)
    gamedata.write(data, arguments.target)


def parser():
    main = argparse.ArgumentParser(description="Builds the game's content.")
    commands = main.add_subparsers(dest="command", required=True)

    def command(name, run, *positional, build=False, settings=False):
        sub = commands.add_parser(name)
        for argument in positional:
            sub.add_argument(argument, nargs="+" if argument == "pictures" else None)
        if build:
            sub.add_argument("--build", required=True, choices=("web", "mobile"))
        if settings:
            sub.add_argument("--settings", required=True)
        sub.set_defaults(run=run)
        return sub

    command("plan", run_plan, "content", "build", "out", "work", "node_modules", "plan")
    command("render", run_render, "svg", "png", build=True, settings=True)
    command("textures", run_textures, "folder")
    command("draw", run_draw, "family", "work", build=True, settings=True)
    pack = command("pack", run_pack, "name", "pictures", build=True, settings=True)
    pack.add_argument("--out", required=True)
    command("background", run_background, "svg", "jpg", build=True, settings=True)
    command("sound", run_sound, "abc", "mp3")
    command("font", run_font, "source", "target").add_argument("--texts", required=True)
    command("copy", run_copy, "source", "target")
    command("notices", run_notices, "list", "target", build=True).add_argument(
        "--node-modules", required=True)
    command("data", run_data, "content", "target", build=True)
    return main


def main():
    arguments = parser().parse_args()
    try:
        arguments.run(arguments)
    except ContentError as fault:
        print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
