#!/usr/bin/env python3
"""Turns the icon's text pixel map into a Windows .ico file.

Each image is written as a 16-colour DIB with its transparency mask, the
format every Windows version reads. The output depends on the pixel map
alone, so builds stay byte-identical.

Usage: make-icon.py <pixel map> <output .ico>
"""
import struct
import sys

TRANSPARENT = "."
BLACK = (0, 0, 0)
MAX_COLOURS = 16


def parse(text):
    """Returns (legend: char -> (r, g, b), images: list of row lists)."""
    legend = {}
    images = []
    size = pending = 0
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        where = f"line {number}"
        if pending:
            if len(line) != size:
                raise ValueError(f"{where}: row has {len(line)} pixels, the image is {size} wide")
            unknown = set(line) - set(legend) - {TRANSPARENT}
            if unknown:
                raise ValueError(f"{where}: no colour for {''.join(sorted(unknown))!r}")
            images[-1].append(line)
            pending -= 1
            continue
        fields = line.split()
        if len(fields) == 2 and len(fields[0]) == 1 and len(fields[1]) == 6:
            legend[fields[0]] = tuple(bytes.fromhex(fields[1]))
        elif line.isdigit():
            images.append([])
            size = pending = int(line)
        else:
            raise ValueError(f"{where}: expected a legend entry, an image size or a pixel row")
    if pending:
        raise ValueError(f"the last image lacks {pending} rows")
    if not images:
        raise ValueError("no image")
    return legend, images


def palette_of(legend):
    # Transparent pixels must be black in the colour bitmap: Windows draws an
    # icon by AND-ing the mask and then XOR-ing the colours onto the screen.
    colours = [BLACK] + [c for c in legend.values() if c != BLACK]
    if len(colours) > MAX_COLOURS:
        raise ValueError(f"{len(colours)} colours; at most {MAX_COLOURS}")
    return colours + [BLACK] * (MAX_COLOURS - len(colours))


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def dib(rows, legend, palette):
    size = len(rows)
    index = {ch: palette.index(rgb) for ch, rgb in legend.items()}
    index[TRANSPARENT] = 0
    colour_rows = []
    mask_rows = []
    for row in reversed(rows):  # DIBs are stored bottom-up
        nibbles = [index[ch] for ch in row]
        colour_rows.append(padded(bytes(hi << 4 | lo for hi, lo in zip(nibbles[0::2], nibbles[1::2]))))
        bits = "".join("1" if ch == TRANSPARENT else "0" for ch in row)
        mask_rows.append(padded(int(bits, 2).to_bytes(size // 8, "big")))
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    # The height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(pixels), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + pixels


def ico(legend, images):
    palette = palette_of(legend)
    for rows in images:
        if not 8 <= len(rows) <= 248 or len(rows) % 8:
            raise ValueError(f"an image of {len(rows)} rows; sizes are multiples of 8 from 8 to 248")
    bodies = [dib(rows, legend, palette) for rows in images]
    out = struct.pack("<HHH", 0, 1, len(bodies))
    offset = len(out) + 16 * len(bodies)
    for rows, body in zip(images, bodies):
        size = len(rows)
        out += struct.pack("<BBBBHHII", size, size, MAX_COLOURS, 0, 1, 4, len(body), offset)
        offset += len(body)
    return out + b"".join(bodies)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, target = argv[1], argv[2]
    try:
        with open(source, encoding="ascii") as f:
            data = ico(*parse(f.read()))
    except ValueError as error:
        sys.exit(f"{source}: {error}")
    with open(target, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv)
