"""Renders SVG pictures to pixels, and writes atlases and single pictures in the game's formats."""

import subprocess
import tempfile
from pathlib import Path

from PIL import Image

from .errors import ContentError

WEBP_QUALITY = "90"
JPEG_QUALITY = 88


def render(svg, png, scale):
    """Renders an SVG at `scale` pixels per unit of its own size."""
    command = ["rsvg-convert", "--zoom", str(scale), "--format", "png"]
    command += ["--output", str(png), str(svg)]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise ContentError(svg, 1, f"rsvg-convert failed: {result.stderr.strip()}")


def write_png(image, path):
    image.save(path, optimize=True)


def write_atf(image, path):
    """The optimised picture of an atlas: WebP with its alpha kept exact."""
    with tempfile.TemporaryDirectory() as work:
        png = Path(work) / "sheet.png"
        image.save(png)
        # Sharp colour conversion keeps the pieces' dark outlines crisp for a few per cent more.
        command = ["cwebp", "-quiet", "-q", WEBP_QUALITY, "-alpha_q", "100", "-exact"]
        command += ["-sharp_yuv", "-m", "6", str(png), "-o", str(path)]
        subprocess.run(command, check=True)


def write_jpg(image, path):
    """A picture without transparency; clear pixels turn black."""
    opaque = Image.new("RGB", image.size, (0, 0, 0))
    opaque.paste(image, mask=image.getchannel("A") if image.mode == "RGBA" else None)
    opaque.save(path, quality=JPEG_QUALITY, optimize=True, progressive=True)
