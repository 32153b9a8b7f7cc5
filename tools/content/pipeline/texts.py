"""Reads the texts of the game: one file a language ("de.txt"), one "key = text" a line.

The text stands as written after the "=", trimmed; "%n" is a line break and "%0", "%1" and so on
are the places of a lookup's arguments. English is the reference: every language holds exactly
its keys, each with the same argument places and line breaks, so a text that is missing or
loses a number in one language is found here and not on screen.
"""

import re
from pathlib import Path

from .errors import ContentError
from .textfile import read_lines, split_assignment

REFERENCE_LOCALE = "en"
_KEY = re.compile(r"[A-Za-z][A-Za-z0-9_]*")
_PLACEHOLDER = re.compile(r"%(?:n|[0-9]+)")


def read_texts(path):
    """The keys of one file, as a dictionary from key to (text, line number)."""
    texts = {}
    for line in read_lines(path):
        key, text = split_assignment(line)
        if not _KEY.fullmatch(key):
            raise line.error(f'"{key}" is not a key: letters, digits and "_", a letter first')
        if key in texts:
            raise line.error(f'the key "{key}" is given twice (first on line {texts[key][1]})')
        texts[key] = (text, line.number)
    return texts


def read_locales(folder):
    """The LOCALES section: one entry {id, keys} a language, English first, then by code."""
    files = {path.stem: path for path in sorted(Path(folder).glob("*.txt"))}
    if REFERENCE_LOCALE not in files:
        path = Path(folder) / f"{REFERENCE_LOCALE}.txt"
        raise ContentError(path, 1, "the English texts are missing")
    reference = read_texts(files[REFERENCE_LOCALE])
    entries = []
    for locale in [REFERENCE_LOCALE] + sorted(set(files) - {REFERENCE_LOCALE}):
        texts = reference if locale == REFERENCE_LOCALE else read_texts(files[locale])
        _check_same_keys(files[locale], texts, files[REFERENCE_LOCALE], reference)
        _check_placeholders(files[locale], texts, reference)
        entries.append({"id": locale, "keys": {key: text for key, (text, _) in texts.items()}})
    return entries


def _check_same_keys(path, texts, reference_path, reference):
    for key, (_, number) in reference.items():
        if key not in texts:
            where = f"{reference_path.name}:{number}"
            raise ContentError(path, _end_line(texts), f'the key "{key}" of {where} is missing')
    for key, (_, number) in texts.items():
        if key not in reference:
            raise ContentError(path, number, f'the key "{key}" is not in {reference_path.name}')


def placeholders(text):
    """The argument places and line breaks that a text holds, such as {"%0", "%n"}."""
    return set(_PLACEHOLDER.findall(text))


def _check_placeholders(path, texts, reference):
    """A translation holds the same places as the English text: a lost "%0" would drop a number
    from the screen, and an extra one would show as it stands."""
    for key, (text, number) in texts.items():
        expected, found = placeholders(reference[key][0]), placeholders(text)
        if found != expected:
            wanted = " ".join(sorted(expected)) or "none"
            given = " ".join(sorted(found)) or "none"
            raise ContentError(path, number, f'"{key}" holds {given} where English holds {wanted}')


def _end_line(texts):
    return max((number for _, number in texts.values()), default=0) + 1


def used_characters(entries):
    """Every character that the texts of every language use."""
    return {char for entry in entries for text in entry["keys"].values() for char in text}
