#!/usr/bin/env python3
"""Writes the crafted HEIF files of heif-crafted/ from one tile that ImageMagick encodes with
libheif: grids of that tile (the same coded bytes for every tile, as a hostile file would
repeat them) and a picture whose 'ispe' box claims another size than its coded one.

The files are checked in; run this again only to change them (ImageMagick, Python 3)."""

import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def box(kind, body):
    return struct.pack(">I", 8 + len(body)) + kind + body


def full_box(kind, version, flags, body):
    return box(kind, struct.pack(">I", version << 24 | flags) + body)


def children(data, start, end):
    """The boxes in data[start:end] as (type, body start, end)."""
    at = start
    while at + 8 <= end:
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, at + 8, at + size
        at += size


def encoded(width, height):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "tile.heic")
        subprocess.run(["convert", "-size", f"{width}x{height}", "gradient:red-blue",
                        "-quality", "50", path], check=True)
        with open(path, "rb") as f:
            return f.read()


def tile_parts(data):
    """The hvcC property box and the coded bytes of a one-picture HEIC."""
    meta = next((s, e) for k, s, e in children(data, 0, len(data)) if k == b"meta")
    boxes = {k: (s, e) for k, s, e in children(data, meta[0] + 4, meta[1])}
    ipco = next((s, e) for k, s, e in children(data, *boxes[b"iprp"]) if k == b"ipco")
    hvcc = next(data[s - 8:e] for k, s, e in children(data, *ipco) if k == b"hvcC")
    s, _ = boxes[b"iloc"]
    version = data[s]
    assert version == 0 and data[s + 4] == 0x44, "iloc with 4-byte offsets and lengths"
    base_size = data[s + 5] >> 4
    count = struct.unpack(">H", data[s + 6:s + 8])[0]
    assert count == 1
    at = s + 8 + 2 + 2
    base = int.from_bytes(data[at:at + base_size], "big")
    at += base_size
    extents = struct.unpack(">H", data[at:at + 2])[0]
    assert extents == 1
    offset, length = struct.unpack(">II", data[at + 2:at + 10])
    return hvcc, data[base + offset:base + offset + length]


def grid(rows, columns, tile_size, hvcc, coded):
    """A HEIC whose primary item is a grid of rows x columns tiles, all of the same bytes."""
    tiles = rows * columns
    grid_id, first_tile = 1, 2
    ftyp = box(b"ftyp", b"heic" + struct.pack(">I", 0) + b"mif1heic")
    hdlr = full_box(b"hdlr", 0, 0, struct.pack(">I", 0) + b"pict" + bytes(12) + b"\0")
    pitm = full_box(b"pitm", 0, 0, struct.pack(">H", grid_id))
    infe = [full_box(b"infe", 2, 0, struct.pack(">HH", grid_id, 0) + b"grid\0")]
    infe += [full_box(b"infe", 2, 1, struct.pack(">HH", first_tile + i, 0) + b"hvc1\0")
             for i in range(tiles)]
    iinf = full_box(b"iinf", 0, 0, struct.pack(">H", len(infe)) + b"".join(infe))
    dimg = box(b"dimg", struct.pack(">HH", grid_id, tiles) +
               b"".join(struct.pack(">H", first_tile + i) for i in range(tiles)))
    iref = full_box(b"iref", 0, 0, dimg)
    width, height = columns * tile_size, rows * tile_size
    ispe_tile = full_box(b"ispe", 0, 0, struct.pack(">II", tile_size, tile_size))
    ispe_grid = full_box(b"ispe", 0, 0, struct.pack(">II", width, height))
    ipco = box(b"ipco", hvcc + ispe_tile + ispe_grid)
    entries = [struct.pack(">HBB", grid_id, 1, 3)]
    entries += [struct.pack(">HBBB", first_tile + i, 2, 0x81, 2) for i in range(tiles)]
    ipma = full_box(b"ipma", 0, 0, struct.pack(">I", len(entries)) + b"".join(entries))
    iprp = box(b"iprp", ipco + ipma)
    descriptor = struct.pack(">BBBBHH", 0, 0, rows - 1, columns - 1, width, height)

    def layout(mdat_start):
        grid_at = mdat_start + 8
        tile_at = grid_at + len(descriptor)
        items = [struct.pack(">HHHII", grid_id, 0, 1, grid_at, len(descriptor))]
        items += [struct.pack(">HHHII", first_tile + i, 0, 1, tile_at, len(coded))
                  for i in range(tiles)]
        iloc = full_box(b"iloc", 0, 0, bytes([0x44, 0x00]) + struct.pack(">H", len(items)) +
                        b"".join(items))
        return full_box(b"meta", 0, 0, hdlr + pitm + iloc + iinf + iref + iprp)

    meta = layout(0)
    meta = layout(len(ftyp) + len(meta))
    return ftyp + meta + box(b"mdat", descriptor + coded)


def main():
    folder = os.path.join(HERE, "heif-crafted")
    os.makedirs(folder, exist_ok=True)
    hvcc, coded = tile_parts(encoded(64, 64))
    with open(os.path.join(folder, "grid-of-4-tiles.heic"), "wb") as f:
        f.write(grid(2, 2, 64, hvcc, coded))
    with open(os.path.join(folder, "grid-of-1025-tiles.heic"), "wb") as f:
        f.write(grid(25, 41, 64, hvcc, coded))
    # A picture of 512 x 384 coded pixels whose 'ispe' says 8000 x 6000.
    picture = bytearray(encoded(512, 384))
    at = picture.find(b"ispe")
    assert struct.unpack(">II", picture[at + 8:at + 16]) == (512, 384)
    picture[at + 8:at + 16] = struct.pack(">II", 8000, 6000)
    with open(os.path.join(folder, "claims-8000x6000.heic"), "wb") as f:
        f.write(picture)


main()
