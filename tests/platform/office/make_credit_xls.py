#!/usr/bin/env python3
# Writes credit.xls: a small BIFF8 workbook in a compound document, for the
# spreadsheet reader's tests. Run it again after changing the cells below.
import struct
import sys

SHEETS = [
    ("Mixed", [
        ["Callsign", "Prefix", "Date", "Band", "Mode", "Cont"],
        ["K1ABC", "K1", ("date", 43952), "20M", None, "NA"],
        ["W2XYZ", "W2", ("number", 14.25), ("number", 7), None, "NA"],
        ["O'HARE", ("label", "Inline text"), None, None, None, None],
    ]),
    ("Phone", [
        ["Callsign"],
        ["DL1AA"],
    ]),
]


def rec(kind, data):
    return struct.pack("<HH", kind, len(data)) + data


def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))


def xf(font, fmt, style):
    flags = 0xFFF5 if style else 0x0001
    return rec(0x00E0, struct.pack("<HHHBBBBIIH", font, fmt, flags, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def unicode8(text):  # XLUnicodeString with 8-bit characters
    raw = text.encode("latin-1")
    return struct.pack("<HB", len(raw), 0) + raw


strings = []


def sst_index(text):
    if text not in strings:
        strings.append(text)
    return strings.index(text)


def sheet_stream(rows):
    out = bof(0x0010)
    cols = max(len(r) for r in rows)
    out += rec(0x0200, struct.pack("<IIHHH", 0, len(rows), 0, cols, 0))
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if cell is None:
                continue
            if isinstance(cell, str):
                out += rec(0x00FD, struct.pack("<HHHI", r, c, 15, sst_index(cell)))
            elif cell[0] == "date":
                out += rec(0x0203, struct.pack("<HHHd", r, c, 16, float(cell[1])))
            elif cell[0] == "number":
                out += rec(0x0203, struct.pack("<HHHd", r, c, 15, float(cell[1])))
            else:
                out += rec(0x0204, struct.pack("<HHH", r, c, 15) + unicode8(cell[1]))
    return out + rec(0x000A, b"")


def workbook():
    sheets = [sheet_stream(rows) for _, rows in SHEETS]
    font = rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack("<BB", 5, 1) + b"Arial")
    head = bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + rec(0x0022, struct.pack("<H", 0))
    head += font * 4
    head += b"".join(xf(0, 0, True) for _ in range(15)) + xf(0, 0, False) + xf(0, 14, False)
    sst = struct.pack("<II", sum(1 for _ in strings), len(strings)) + b"".join(unicode8(s) for s in strings)
    tail = rec(0x00FC, sst) + rec(0x000A, b"")
    bound_len = sum(4 + 8 + len(name) for name, _ in SHEETS)
    offset = len(head) + bound_len + len(tail)
    bound = b""
    for (name, _), stream in zip(SHEETS, sheets):
        raw = name.encode("latin-1")
        bound += rec(0x0085, struct.pack("<IBBBB", offset, 0, 0, len(raw), 0) + raw)
        offset += len(stream)
    return head + bound + tail + b"".join(sheets)


def compound(stream):
    # 512-byte sectors: 0 the FAT, 1 the directory, then the stream, padded
    # to 4096 bytes so that it lives in the FAT, not the mini stream.
    stream = stream + b"\0" * (max(4096, -(-len(stream) // 512) * 512) - len(stream))
    n = len(stream) // 512
    fat = [0xFFFFFFFD, 0xFFFFFFFE] + [2 + i + 1 for i in range(n - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (128 - len(fat))
    header = bytes.fromhex("d0cf11e0a1b11ae1") + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", 0xFFFFFFFF) * 108

    def entry(name, kind, child, start, size):
        raw = name.encode("utf-16-le") + b"\0\0" if name else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 +
                struct.pack("<IQ", start, size))

    directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry("Workbook", 2, 0xFFFFFFFF, 2, len(stream))
    directory += (b"\0" * 64 + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF) +
                  b"\0" * 48) * 2
    assert len(header) == 512 and len(directory) == 512
    return header + struct.pack("<128I", *fat) + directory + stream


if __name__ == "__main__":
    sys.stdout.buffer.write(compound(workbook()))
