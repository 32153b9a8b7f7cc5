#!/usr/bin/env python3
"""Draws the difficulty curve of the levels as an SVG from the CSV of `playtest levels`.

    tools/difficulty_plot.py docs/difficulty.csv docs/difficulty.svg

Each level is a bar of the share of plays won, its three-star wins darker at the foot of the
bar; each zone of twenty levels has a line at its mean, and the zone's number and mean below.
"""

import csv
import sys

WIDTH = 1000
HEIGHT = 420
LEFT = 48
RIGHT = 16
TOP = 24
BOTTOM = 64
ZONE = 20

WON = "#7cb8e8"
THREE_STARS = "#2f6fa8"
MEAN = "#d9480f"
GRID = "#d0d7de"
TEXT = "#333333"


def read(path):
    with open(path, newline="") as source:
        rows = list(csv.DictReader(source))
    levels = []
    for row in rows:
        plays = int(row["plays"])
        levels.append({
            "level": int(row["level"]),
            "won": 100.0 * int(row["wins"]) / plays if plays else 0.0,
            "three": 100.0 * int(row["three_stars"]) / plays if plays else 0.0,
        })
    return levels


def draw(levels):
    count = len(levels)
    plot_width = WIDTH - LEFT - RIGHT
    plot_height = HEIGHT - TOP - BOTTOM
    step = plot_width / max(count, 1)

    def x_of(index):
        return LEFT + index * step

    def y_of(percent):
        return TOP + plot_height * (1 - percent / 100.0)

    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" font-size="11">',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#ffffff"/>',
    ]
    for percent in range(0, 101, 10):
        y = y_of(percent)
        parts.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{WIDTH - RIGHT}" y2="{y:.1f}" '
                     f'stroke="{GRID}" stroke-width="{1.5 if percent in (20, 90) else 0.5}"/>')
        parts.append(f'<text x="{LEFT - 6}" y="{y + 4:.1f}" text-anchor="end" fill="{TEXT}">'
                     f'{percent} %</text>')
    for index, level in enumerate(levels):
        x = x_of(index) + step * 0.1
        width = step * 0.8
        parts.append(f'<rect x="{x:.2f}" y="{y_of(level["won"]):.2f}" width="{width:.2f}" '
                     f'height="{y_of(0) - y_of(level["won"]):.2f}" fill="{WON}"/>')
        parts.append(f'<rect x="{x:.2f}" y="{y_of(level["three"]):.2f}" width="{width:.2f}" '
                     f'height="{y_of(0) - y_of(level["three"]):.2f}" fill="{THREE_STARS}"/>')
    for start in range(0, count, ZONE):
        zone = levels[start:start + ZONE]
        mean = sum(level["won"] for level in zone) / len(zone)
        left = x_of(start)
        right = x_of(start + len(zone))
        parts.append(f'<line x1="{left:.1f}" y1="{TOP}" x2="{left:.1f}" y2="{y_of(0):.1f}" '
                     f'stroke="{GRID}" stroke-width="1"/>')
        parts.append(f'<line x1="{left:.1f}" y1="{y_of(mean):.1f}" x2="{right:.1f}" '
                     f'y2="{y_of(mean):.1f}" stroke="{MEAN}" stroke-width="2"/>')
        middle = (left + right) / 2
        parts.append(f'<text x="{middle:.1f}" y="{y_of(0) + 16:.1f}" text-anchor="middle" '
                     f'fill="{TEXT}">zone {start // ZONE + 1}</text>')
        parts.append(f'<text x="{middle:.1f}" y="{y_of(0) + 30:.1f}" text-anchor="middle" '
                     f'fill="{MEAN}">{mean:.0f} %</text>')
    legend_y = HEIGHT - 12
    parts += [
        f'<rect x="{LEFT}" y="{legend_y - 9}" width="10" height="10" fill="{WON}"/>',
        f'<text x="{LEFT + 14}" y="{legend_y}" fill="{TEXT}">plays won</text>',
        f'<rect x="{LEFT + 100}" y="{legend_y - 9}" width="10" height="10" fill="{THREE_STARS}"/>',
        f'<text x="{LEFT + 114}" y="{legend_y}" fill="{TEXT}">won with three stars</text>',
        f'<line x1="{LEFT + 250}" y1="{legend_y - 4}" x2="{LEFT + 270}" y2="{legend_y - 4}" '
        f'stroke="{MEAN}" stroke-width="2"/>',
        f'<text x="{LEFT + 276}" y="{legend_y}" fill="{TEXT}">zone mean</text>',
        '</svg>',
    ]
    return "\n".join(parts) + "\n"


def main(arguments):
    if len(arguments) != 3:
        sys.stderr.write("usage: difficulty_plot.py LEVELS.csv OUTPUT.svg\n")
        return 2
    levels = read(arguments[1])
    if not levels:
        sys.stderr.write(f"{arguments[1]}: no levels\n")
        return 1
    with open(arguments[2], "w") as output:
        output.write(draw(levels))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
