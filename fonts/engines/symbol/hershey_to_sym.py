#!/usr/bin/env python3
"""Turns a Hershey font in James Hurt's format into a SYM file: hershey_to_sym.py FONT.jhf OUT.SYM

A line of the font is a glyph: its number and length in eight columns, its left and right x, and then pairs of x
and y. Each coordinate is a character counted from "R", y runs down, and " R" lifts the pen.
"""

import struct
import sys
from pathlib import Path

# The glyphs are in the order of ASCII, with a degree sign last.
CODES = [*range(0x20, 0x7F), 0xB0]
BASELINE = 9
PEN_MOVE, PEN_DRAW = 3, 2


def coordinates(pair):
    return [ord(character) - ord("R") for character in pair]


def glyph_record(code, line):
    pairs = [line[i:i + 2] for i in range(8, len(line), 2)]
    left, right = coordinates(pairs[0])
    points = []
    pen = PEN_MOVE
    for pair in pairs[1:]:
        if pair == " R":
            pen = PEN_MOVE
            continue
        x, y = coordinates(pair)
        points.append(struct.pack("bbB", x - left, BASELINE - y, pen))
        pen = PEN_DRAW
    return struct.pack("BbbB", code, 0, right - left, len(points)) + b"".join(points)


def main(font, out):
    lines = Path(font).read_text(encoding="ascii").splitlines()
    records = [glyph_record(code, line) for code, line in zip(CODES, lines, strict=True)]
    Path(out).write_bytes(b"SYM" + b"".join(records))


if __name__ == "__main__":
    main(*sys.argv[1:])
