"""Plans the content build of one game build: which outputs come from which sources, and by
which command. The plan is written as CMake code, one custom command an output group, so that
Ninja rebuilds exactly what a changed source feeds and runs the groups in parallel.
"""

import re
from pathlib import Path

from . import boardart, notices
from .errors import ContentError
from .textfile import BUILDS, Settings, read_lines, read_settings, split_assignment

ATLAS_SETTINGS = "atlas.txt"
ATLAS_TEXTURES = "textures.txt"
ATLAS_DEFAULTS = {
    "scale": 2,
    "builds": "web mobile",
    "format": "atf",
    "padding": 2,
    "extrude": 1,
    "maxSize": 2048,
    "enlarge": 1,
    "generate": [],
    "includes": [],
}
# "singles": no sheet; each picture is a JPEG of its own, as the backgrounds are.
ATLAS_FORMATS = {"atf": ("png", "atf"), "jpg": ("jpg",), "singles": ()}
MIN_ATLAS_SCALE = 1.5
# Opaque scenery stays soft when enlarged, and the map's is large.
MIN_SCENERY_SCALE = 1
BACKGROUND_SETTINGS = "backgrounds.txt"
BACKGROUND_DEFAULTS = {"scale": 1, "builds": "web mobile"}
FONT_LIST = "fonts.txt"
NOTICE_LIST = "notices.txt"
DATA_FILES = {"web": "webData.json", "mobile": "mobileData.json"}
_NAME = re.compile(r"[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*")

TOOL_MODULES = {
    "render": ["pictures", "textfile", "errors"],
    "pack": ["atlas", "packer", "pictures", "textfile", "errors"],
    "draw": ["boardart", "pictures", "textfile", "errors"],
    "background": ["pictures", "textfile", "errors"],
    "sound": ["sounds", "errors"],
    "font": ["fonts", "texts", "textfile", "errors"],
    "copy": [],
    "notices": ["notices", "textfile", "errors"],
    "data": ["gamedata", "layout", "levels", "sounds", "texts", "textfile", "errors"],
}


class Command:
    """One custom command: what it makes, from what, and how."""

    def __init__(self, tool, outputs, inputs, arguments, comment):
        self.tool = tool
        self.outputs = [str(path) for path in outputs]
        self.inputs = [str(path) for path in inputs]
        self.arguments = [str(argument) for argument in arguments]
        self.comment = comment


class Planner:
    """Lists the commands of one build's content; `plan` returns them in a stable order."""

    def __init__(self, content, build, out, work, node_modules):
        self.content = Path(content)
        self.build = build
        self.out = Path(out)
        self.work = Path(work)
        self.node_modules = Path(node_modules)
        self.graphics = self.out / "graphics" / build
        self.commands = []
        self.settings_files = []

    def plan(self):
        for folder in sorted(path for path in (self.content / "art").glob("*") if path.is_dir()):
            self._plan_atlas(folder)
        self._plan_backgrounds()
        self._plan_sounds()
        self._plan_fonts()
        self._plan_notices()
        self._plan_data()
        self._plan_clips()
        return self.commands

    def _settings(self, path, defaults):
        if path.exists():
            self.settings_files.append(path)
        if path.exists():
            settings = read_settings(path, defaults, self.build)
        else:
            settings = Settings(path, defaults)
        settings["builds"] = str(settings["builds"]).split()
        for build in settings["builds"]:
            if build not in BUILDS:
                known = ", ".join(BUILDS)
                raise settings.error("builds", f'unknown build "{build}"; builds: {known}')
        for key in ("scale", "padding", "extrude", "maxSize", "enlarge"):
            _check_number(settings, key, whole=key not in ("scale", "enlarge"))
        for key in ("generate", "includes"):
            if key in settings and not isinstance(settings[key], list):
                raise settings.error(key, f'"{key}" is a list of names, not {settings[key]!r}')
        return settings

    def _plan_atlas(self, folder):
        settings_path = folder / ATLAS_SETTINGS
        settings = self._settings(settings_path, ATLAS_DEFAULTS)
        if self.build not in settings["builds"]:
            return
        if settings["format"] not in ATLAS_FORMATS:
            kind = settings["format"]
            raise settings.error("format", f'unknown format "{kind}"; formats: atf, jpg, singles')
        if settings["format"] == "singles":
            self._plan_singles(folder, settings_path)
            return
        least = MIN_SCENERY_SCALE if settings["format"] == "jpg" else MIN_ATLAS_SCALE
        if float(settings["scale"]) < least:
            raise settings.error("scale", f"an atlas is drawn at a scale of {least} or more")
        renders = self._plan_pictures(folder, folder, settings, settings_path)
        if (folder / ATLAS_TEXTURES).exists():
            self.settings_files.append(folder / ATLAS_TEXTURES)
        _check_texture_list(folder, [name for name, _ in renders])
        for other in settings["includes"]:
            included = folder.parent / str(other)
            if not (included / ATLAS_SETTINGS).exists():
                raise settings.error("includes", f'no atlas "{other}" to include')
            renders += self._plan_pictures(included, folder, settings, settings_path)
        if not renders:
            raise ContentError(settings_path, 1, f"the atlas {folder.name} has no pictures")
        outputs = [self.graphics / f"{folder.name}.xml"]
        extensions = ATLAS_FORMATS[settings["format"]]
        outputs += [self.graphics / f"{folder.name}.{extension}" for extension in extensions]
        pictures = [f"{name}={png}" for name, png in renders]
        self._add("pack", outputs, [png for _, png in renders] + [settings_path],
                  ["--settings", settings_path, "--build", self.build, "--out", self.graphics]
                  + [folder.name] + pictures,
                  f"Packing the atlas {folder.name}")

    def _plan_singles(self, folder, settings_path):
        for name, svg in self._atlas_pictures(folder):
            jpg = self.graphics / f"{name}.jpg"
            self._add("background", [jpg], [svg, settings_path],
                      [svg, jpg, "--settings", settings_path, "--build", self.build],
                      f"Drawing the picture {name}")

    def _plan_pictures(self, source, atlas_folder, settings, settings_path):
        """Plans the drawing of the pictures of the atlas folder `source` into the atlas of
        `atlas_folder`, at that atlas's settings: the SVG files, then the generated families."""
        work = self.work / "art" / atlas_folder.name
        renders = []
        for name, svg in self._atlas_pictures(source):
            png = work / f"{name}.png"
            self._add("render", [png], [svg, settings_path],
                      [svg, png, "--settings", settings_path, "--build", self.build],
                      f"Drawing {atlas_folder.name}/{name}")
            renders.append((name, png))
        own = settings if source == atlas_folder else self._settings(
            source / ATLAS_SETTINGS, ATLAS_DEFAULTS)
        for family in own["generate"]:
            if family not in boardart.FAMILIES:
                known = ", ".join(sorted(boardart.FAMILIES))
                raise own.error("generate", f'unknown family "{family}"; families: {known}')
            names = boardart.names(family)
            pngs = [work / f"{name}.png" for name in names]
            self._add("draw", pngs, [settings_path] + boardart.inputs(family),
                      [family, work, "--settings", settings_path, "--build", self.build],
                      f"Drawing {atlas_folder.name}: {family}")
            renders += list(zip(names, pngs))
        return renders

    def _atlas_pictures(self, folder):
        """The atlas's pictures by name. "NAME.web.svg" or "NAME.mobile.svg" is that build's own
        picture, in place of "NAME.svg"; the other build's is left out."""
        pictures = {}
        for svg in sorted(folder.rglob("*.svg")):
            stem = svg.relative_to(folder).with_suffix("")
            build = stem.suffix[1:]
            if build in BUILDS:
                if build != self.build:
                    continue
                svg_name = self._picture_name(stem.with_suffix(""), Path())
                pictures[svg_name] = svg
            else:
                pictures.setdefault(self._picture_name(svg, folder), svg)
        return sorted(pictures.items())

    @staticmethod
    def _picture_name(svg, folder):
        name = svg.relative_to(folder).with_suffix("").as_posix()
        if not _NAME.fullmatch(name):
            raise ContentError(svg, 1, "a picture's name holds letters, digits, '_' and '-' only")
        return name

    def _plan_backgrounds(self):
        folder = self.content / "backgrounds"
        settings_path = folder / BACKGROUND_SETTINGS
        settings = self._settings(settings_path, BACKGROUND_DEFAULTS)
        if self.build not in settings["builds"]:
            return
        for svg in sorted(folder.glob("*.svg")):
            jpg = self.graphics / f"{svg.stem}.jpg"
            self._add("background", [jpg], [svg, settings_path],
                      [svg, jpg, "--settings", settings_path, "--build", self.build],
                      f"Drawing the background {svg.stem}")

    def _plan_sounds(self):
        folder = self.content / "sounds"
        for abc in sorted(folder.rglob("*.abc")):
            mp3 = self.out / "sounds" / abc.relative_to(folder).with_suffix(".mp3")
            self._add("sound", [mp3], [abc], [abc, mp3], f"Playing the sound {abc.stem}")

    def _plan_fonts(self):
        font_list = self.content / "fonts" / FONT_LIST
        texts = sorted((self.content / "texts").glob("*.txt"))
        self.settings_files.append(font_list)
        for line in read_lines(font_list):
            target, source = split_assignment(line)
            source_path = self.node_modules / source
            if not source_path.exists():
                raise line.error(f"the font {source} is not installed; run npm ci")
            output = self.out / "fonts" / target
            if output.suffix == ".ttf":
                self._add("font", [output], [font_list, source_path] + texts,
                          [source_path, output, "--texts", self.content / "texts"],
                          f"Cutting the font {target}")
            else:
                self._add("copy", [output], [source_path], [source_path, output],
                          f"Copying {target}")

    def _plan_notices(self):
        """The notices of every part of the build, from the installed packages' own files."""
        notice_list = self.content / "notices" / NOTICE_LIST
        if not notice_list.exists():
            return
        self.settings_files.append(notice_list)
        parts = notices.read_list(notice_list, self.build, self.node_modules)
        output = self.out / NOTICE_LIST
        self._add("notices", [output], [notice_list] + [part.source for part in parts],
                  [notice_list, output, "--build", self.build, "--node-modules", self.node_modules],
                  "Gathering the notices")

    def _plan_clips(self):
        """The full-frame clips go as they are into the graphics' native folder."""
        for clip in sorted((self.content / "clips").glob("*.json")):
            output = self.graphics / "native" / clip.name
            self._add("copy", [output], [clip], [clip, output], f"Copying the clip {clip.stem}")

    def _plan_data(self):
        folders = ("texts", "animations", "layout", "levels", "tuning")
        sources = [path for folder in folders for path in sorted((self.content / folder).rglob("*"))
                   if path.is_file()]
        sources.append(self.content / "sounds" / "sounds.txt")
        target = self.out / DATA_FILES[self.build]
        self._add("data", [target], sources, [self.content, target, "--build", self.build],
                  f"Assembling {DATA_FILES[self.build]}")

    def _add(self, tool, outputs, inputs, arguments, comment):
        self.commands.append(Command(tool, outputs, inputs, arguments, comment))


def atlas_texture_names(folder):
    """The names of the pictures that an atlas folder makes itself, in either build."""
    folder = Path(folder)
    names = {svg.relative_to(folder).with_suffix("").as_posix() for svg in folder.rglob("*.svg")}
    for build in BUILDS:
        settings = read_settings(folder / ATLAS_SETTINGS, ATLAS_DEFAULTS, build)
        for family in settings["generate"]:
            names.update(boardart.names(family))
    return sorted(names)


def _check_texture_list(folder, names):
    """An atlas that lists its textures must make exactly those: a listed name that nothing makes
    fails at its line, and a picture that the list leaves out fails at the list's first line."""
    path = folder / ATLAS_TEXTURES
    if not path.exists():
        return
    made = set(names)
    listed = set()
    for line in read_lines(path):
        name = line.text.strip()
        if name not in made:
            raise line.error(f'no picture makes the texture "{name}"')
        if name in listed:
            raise line.error(f'the texture "{name}" is listed twice')
        listed.add(name)
    missing = sorted(made - listed)
    if missing:
        raise ContentError(path, 1, f'the list leaves out the texture "{missing[0]}"')


def _check_number(settings, key, whole):
    if key not in settings:
        return
    value = settings[key]
    number = isinstance(value, (int, float)) and not isinstance(value, bool)
    if not number or value < 0 or (whole and not isinstance(value, int)):
        kind = "a whole number" if whole else "a number"
        raise settings.error(key, f'"{key}" is {kind} of 0 or more, not {value!r}')


def cmake_code(commands, settings_files, python, script, root):
    """The plan as CMake code. It appends every output to CONTENT_OUTPUTS and names the game-data
    file in CONTENT_GAME_DATA. Commands run in the project's root, so that faults name their
    sources as "content/levels/007.txt"."""
    tools = Path(script).parent
    lines = ["# Made by the content planner at configure time; changes are lost.", ""]
    for command in commands:
        modules = _module_files(tools / "pipeline", TOOL_MODULES[command.tool])
        lines += [
            "add_custom_command(",
            "    OUTPUT " + _quoted(command.outputs),
            "    COMMAND " + _quoted([python, script, command.tool] + command.arguments),
            "    DEPENDS " + _quoted(command.inputs + [script] + modules),
            f"    WORKING_DIRECTORY {_quote(root)}",
            f"    COMMENT {_quote(command.comment)}",
            "    VERBATIM)",
            "list(APPEND CONTENT_OUTPUTS " + _quoted(command.outputs) + ")",
            "",
        ]
        if command.tool == "data":
            lines.append(f"set(CONTENT_GAME_DATA {_quote(command.outputs[0])})")
    lines.append("set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "
                 + _quoted(settings_files) + ")")
    return "\n".join(lines) + "\n"


def _module_files(pipeline, modules):
    """The files of the named modules; a package stands for every file in it."""
    files = []
    for module in modules:
        package = pipeline / module
        files += sorted(package.glob("*.py")) if package.is_dir() else [pipeline / f"{module}.py"]
    return files


def _quoted(texts):
    return " ".join(_quote(text) for text in texts)


def _quote(text):
    text = str(text)
    for special in ("\\", '"', "$", ";"):
        text = text.replace(special, "\\" + special)
    return f'"{text}"'
