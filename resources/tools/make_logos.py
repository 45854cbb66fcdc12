#!/usr/bin/env python3
"""Draws the note's two logos: KVO.png and logo_zentak_RUXEL.jpg.

Both are plain block-letter images: the PNG is written with zlib, the JPEG
as a baseline file whose 8x8 blocks are each of one colour (DC coefficients
only), so that no imaging library is needed.
"""
import os
import struct
import sys
import zlib

FONT = {  # 5 x 7 block letters
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["000"] * 7,
}


def bitmap(word):
    """Rows of 0/1 cells for a word, one blank column between letters."""
    rows = ["" for _ in range(7)]
    for i, ch in enumerate(word):
        for r in range(7):
            rows[r] += ("0" if i else "") + FONT[ch][r]
    return rows


def grid(word, margin_x, margin_y):
    rows = bitmap(word)
    w = len(rows[0]) + 2 * margin_x
    blank = "0" * w
    return [blank] * margin_y + ["0" * margin_x + r + "0" * margin_x for r in rows] + [blank] * margin_y


def png(path, cells, scale, fg, bg, accent):
    h = len(cells) * scale
    w = len(cells[0]) * scale
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        r = y // scale
        for x in range(w):
            c = cells[r][x // scale]
            if c == "1":
                col = fg
            elif y >= h - scale // 2:
                col = accent  # underline band
            else:
                col = bg
            raw += bytes(col)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# Standard DC table of luminance: code lengths and values.
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALS = list(range(12))


def huffman_codes(bits, vals):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = 0
                self.n = 0

    def flush(self):
        while self.n:
            self.put(1, 1)
        return bytes(self.out)


def ycbcr(rgb):
    r, g, b = rgb
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
    cr = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
    return [round(v) for v in (y, cb, cr)]


def jpeg(path, cells, fg, bg, accent):
    """One 8x8 block per cell."""
    h = len(cells) * 8
    w = len(cells[0]) * 8
    dc = huffman_codes(DC_BITS, DC_VALS)
    bw = BitWriter()
    pred = [0, 0, 0]
    for r, row in enumerate(cells):
        for c in row:
            col = fg if c == "1" else (accent if r == len(cells) - 1 else bg)
            for k, v in enumerate(ycbcr(col)):
                coef = 8 * (v - 128)  # DC of a flat block, quantiser 1
                diff = coef - pred[k]
                pred[k] = coef
                cat = abs(diff).bit_length()
                code, length = dc[cat]
                bw.put(code, length)
                if cat:
                    bw.put(diff if diff > 0 else (diff - 1) & ((1 << cat) - 1), cat)
                bw.put(0, 1)  # end of block: the only AC code
    scan = bw.flush()

    def seg(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    data = b"\xff\xd8"
    data += seg(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    data += seg(0xDB, b"\x00" + bytes([1] * 64))
    data += seg(0xC0, struct.pack(">BHHB", 8, h, w, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00")
    data += seg(0xC4, b"\x00" + bytes(DC_BITS) + bytes(DC_VALS))
    data += seg(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    data += seg(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00")
    data += scan + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "files", "util_zentak")
    navy, white, steel, amber = (31, 78, 121), (255, 255, 255), (224, 232, 242), (224, 177, 0)
    png(os.path.join(out, "KVO.png"), grid("KVO", 2, 2), 10, navy, steel, amber)
    jpeg(os.path.join(out, "logo_zentak_RUXEL.jpg"), grid("ZENTAK YUL", 2, 2), white, navy, amber)


if __name__ == "__main__":
    main()
