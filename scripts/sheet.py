#!/usr/bin/env python3
"""Lays screenshots (8-bit RGB or RGBA PNG files of one size) side by side on one sheet, each
at half size, five to a row, in the order given: sheet.py OUT.png IN.png...

Only the standard library: zlib for the pictures' data."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, prev, at = width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    # RGB rows, whatever the file held.
    if bpp == 4:
        rows = [bytes(r[i] for i in range(len(r)) if i % 4 != 3) for r in rows]
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def half(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for ch in range(3):
                i, j = x * 3 + ch, (x + 1) * 3 + ch
                line.append((a[i] + a[j] + b[i] + b[j] + 2) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def main(argv):
    if len(argv) < 3:
        print("usage: sheet.py OUT.png IN.png...", file=sys.stderr)
        return 2
    try:
        pictures = [half(*read_png(p)) for p in argv[2:]]
    except (OSError, ValueError, zlib.error) as e:
        print(f"sheet: {e}", file=sys.stderr)
        return 1
    w, h = pictures[0][0], pictures[0][1]
    if any(p[0] != w or p[1] != h for p in pictures):
        print("sheet: the pictures differ in size", file=sys.stderr)
        return 1
    cols, gap = 5, 8
    count = len(pictures)
    rows_n = (count + cols - 1) // cols
    sw, sh = cols * w + (cols + 1) * gap, rows_n * h + (rows_n + 1) * gap
    background = bytes((24, 20, 48))
    sheet = [bytearray(background * sw) for _ in range(sh)]
    for k, (_, _, rows) in enumerate(pictures):
        x0, y0 = gap + (k % cols) * (w + gap), gap + (k // cols) * (h + gap)
        for y in range(h):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    write_png(argv[1], sw, sh, [bytes(r) for r in sheet])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
