#!/usr/bin/env python3
# png_varies.py FILE: exit 0 when FILE is a PNG whose pixels are not all one
# colour, 1 otherwise (8-bit RGB or RGBA, not interlaced).
# png_varies.py FILE X Y W H RRGGBB COUNT: besides, at least COUNT pixels of
# the box X, Y, W x H are near the colour RRGGBB (a text of that colour drawn there).
import struct, sys, zlib

def pixels(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat = 8, b''
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('unexpected PNG layout')
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1: row[i] = (row[i] + a) & 255
            elif kind == 2: row[i] = (row[i] + b) & 255
            elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return width, height, bpp, rows

width, height, bpp, rows = pixels(sys.argv[1])
colours = {row[i:i + bpp] for row in rows for i in range(0, len(row), bpp)}
print(f'{sys.argv[1]}: {width}x{height}, {len(colours)} colours')
if len(colours) <= 1:
    sys.exit(1)
if len(sys.argv) == 8:
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    want = bytes.fromhex(sys.argv[6])
    near = sum(1 for row in rows[y:y + h] for i in range(x * bpp, min(x + w, width) * bpp, bpp)
               if all(abs(row[i + k] - want[k]) <= 40 for k in range(3)))
    print(f'{sys.argv[1]}: {near} pixels near #{sys.argv[6]} in {w}x{h} at {x},{y}')
    sys.exit(0 if near >= int(sys.argv[7]) else 1)
sys.exit(0)
