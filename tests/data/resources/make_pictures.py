#!/usr/bin/env python3
# Writes the small pictures and data that tests/data/resources/test_resources.rc
# compiles into the platform tests: bitmaps of several depths and row orders,
# an icon with three images, a cursor with a hot spot, and a data file. Every
# pixel follows a formula here, so the files can be made again at will:
#   python3 tests/data/resources/make_pictures.py
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours as (r, g, b).
PALETTE5 = [(0, 0, 0), (255, 255, 255), (200, 30, 40), (20, 160, 60), (30, 60, 220)]
PALETTE16 = [(i * 17, 255 - i * 17, (i * 53) % 256) for i in range(16)]
PALETTE256 = [((i * 7) % 256, (i * 13) % 256, (i * 29) % 256) for i in range(256)]


def info_header(width, height, bits, colors_used=0):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, 0, 2835, 2835, colors_used, 0)


def color_table(palette):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)


def pack_row(values, bits):
    """One row of pixel values (indices, or (r, g, b) for 24 bits), padded to 4 bytes."""
    if bits == 24:
        out = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in values)
    else:
        out = bytearray()
        per_byte = 8 // bits
        for i in range(0, len(values), per_byte):
            byte = 0
            for k in range(per_byte):
                v = values[i + k] if i + k < len(values) else 0
                byte |= v << (8 - bits * (k + 1))
            out.append(byte)
        out = bytes(out)
    return out + b'\0' * ((4 - len(out) % 4) % 4)


def dib_rows(width, height, bits, pixel, top_down=False):
    """Rows as stored: bottom row first unless top_down."""
    order = range(height) if top_down else range(height - 1, -1, -1)
    return b''.join(pack_row([pixel(x, y) for x in range(width)], bits) for y in order)


def bmp(width, height, bits, pixel, palette=None, top_down=False):
    table = color_table(palette) if palette else b''
    header = info_header(width, -height if top_down else height, bits, len(palette) if palette else 0)
    rows = dib_rows(width, height, bits, pixel, top_down)
    offset = 14 + len(header) + len(table)
    return struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + header + table + rows


def icon_image(size, bits, pixel, mask, palette=None):
    """An icon image: header with the doubled height, colour table, colour rows, AND-mask rows."""
    table = color_table(palette) if palette else b''
    header = info_header(size, 2 * size, bits, len(palette) if palette else 0)
    return header + table + dib_rows(size, size, bits, pixel) + dib_rows(size, size, 1, mask)


def icon_file(kind, images):
    """kind 1 for .ico, 2 for .cur; images are (size, colour count, field1, field2, bytes)."""
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (size, count, f1, f2, data) in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, count, 0, f1, f2, len(data), offset)
        offset += len(data)
    return out + b''.join(image[4] for image in images)


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def main():
    # 13 x 7, 8 bits with a five-colour table, bottom-up: rows need padding.
    write('pattern8.bmp', bmp(13, 7, 8, lambda x, y: (x + 2 * y) % 5, PALETTE5))
    # 10 x 6, 24 bits, top-down.
    write('pattern24.bmp', bmp(10, 6, 24, lambda x, y: (x * 25, y * 40, (x * y * 9) % 256), top_down=True))
    # 9 x 5, 4 bits, bottom-up.
    write('pattern4.bmp', bmp(9, 5, 4, lambda x, y: (x * 3 + y) % 16, PALETTE16))

    def ring(x, y, size):
        d = (2 * x - size + 1) ** 2 + (2 * y - size + 1) ** 2
        return 0 if d < size * size else 1  # the mask's 1 bits are transparent

    ico = [
        (16, 0, 1, 8, icon_image(16, 8, lambda x, y: (x * 16 + y) % 256, lambda x, y: ring(x, y, 16), PALETTE256)),
        (32, 16, 1, 4, icon_image(32, 4, lambda x, y: (x // 2 + y) % 16, lambda x, y: ring(x, y, 32), PALETTE16)),
        (32, 0, 1, 24, icon_image(32, 24, lambda x, y: (x * 8, y * 8, 128), lambda x, y: ring(x, y, 32))),
    ]
    write('three.ico', icon_file(1, ico))

    def arrow(x, y):
        return 0 if x <= y and x + y < 40 else 1

    cur = [
        (16, 0, 2, 3, icon_image(16, 1, lambda x, y: 0, lambda x, y: 0 if x <= y else 1, PALETTE5[:2])),
        (32, 0, 5, 9, icon_image(32, 1, lambda x, y: (x + y) % 2, arrow, PALETTE5[:2])),
    ]
    write('pointer.cur', icon_file(2, cur))

    write('data.bin', bytes([0, 1, 2, 0xFF, 0x80, 0x7F, 0, 0x22, 0x5C, 0x3F, 0x3F, 0x3D]) + b'tail\r\n')


if __name__ == '__main__':
    main()
