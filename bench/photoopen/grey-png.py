#!/usr/bin/env python3
# Writes an 8-bit grey PNG of WIDTH x HEIGHT pixels (a repeating ramp) to PATH, row by row, so
# that pictures far larger than this process can hold are made in little memory.
# Usage: grey-png.py WIDTH HEIGHT PATH
import struct, sys, zlib
width, height, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
row = b"\0" + bytes(range(256)) * (width // 256) + bytes(width % 256)
packer = zlib.compressobj(9)
body = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
              + chunk(b"IDAT", body) + chunk(b"IEND", b""))
