#!/usr/bin/env python3
"""Writes the legacy encodings' conversion tables as C++ source, read from the
build machine's C library (glibc's iconv, through ctypes).

The tables are compiled in, so that every build (Linux, Windows, the browser)
maps each code exactly as glibc does on the machine that built it. Each
encoding's codes are those fonts index their glyphs by: one byte for the 8-bit
sets, row and cell from 0x21 for the 94 x 94 sets (0x2121 to 0x7E7E), and the
two bytes as written for GBK and Big5.

A table is a list of runs over its mapped codes, sorted by code: a run of
consecutive codes either maps to consecutive characters (only the first is
stored) or lists one character a code in a shared array of 16-bit values.

Usage: encoding_tables.py OUTPUT.cpp
"""

import ctypes
import ctypes.util
import sys

# name, the iconv source encoding, and how a code becomes the bytes iconv reads.
SINGLE = "single"  # one byte: the code
EUC = "euc"  # row and cell with the high bit set
EUC_JP_0212 = "euc-jp-0212"  # 0x8F, then row and cell with the high bit set
TWO_BYTE = "two-byte"  # the code's two bytes, and the single bytes below 0x80


def single_byte_codes():
    return range(0x100)


def codes_94x94():
    return (row << 8 | cell for row in range(0x21, 0x7F) for cell in range(0x21, 0x7F))


def two_byte_codes(leads, trails):
    yield from range(0x80)
    for lead in leads:
        for trail in trails:
            yield lead << 8 | trail


GBK_TRAILS = [t for t in range(0x40, 0xFF) if t != 0x7F]
BIG5_TRAILS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))

# Each encoding's code space (an EncodingShape of legacy_encoding_tables.h) and parts:
# (iconv name, how its codes become bytes, the codes).
ENCODINGS = [
    ("ISO646-IRV", "SingleByte", [("ANSI_X3.4-1968", SINGLE, range(0x80))]),
    # The Roman half from JIS C 6220 (yen sign and overline), the katakana half as EUC-JP writes it (0x8E, byte).
    ("JISX0201", "SingleByte",
     [("JIS_C6220-1969-RO", SINGLE, range(0x80)), ("EUC-JP", "euc-jp-0201", range(0xA1, 0xE0))]),
] + [
    ("ISO8859-%d" % part, "SingleByte", [("ISO-8859-%d" % part, SINGLE, single_byte_codes())])
    for part in range(1, 17) if part != 12  # 8859-12 was never published
] + [
    ("KOI8-R", "SingleByte", [("KOI8-R", SINGLE, single_byte_codes())]),
    ("KOI8-U", "SingleByte", [("KOI8-U", SINGLE, single_byte_codes())]),
    ("GB2312", "Set94x94", [("EUC-CN", EUC, codes_94x94())]),
    ("JISX0208", "Set94x94", [("EUC-JP", EUC, codes_94x94())]),
    ("JISX0212", "Set94x94", [("EUC-JP", EUC_JP_0212, codes_94x94())]),
    ("KSC5601", "Set94x94", [("EUC-KR", EUC, codes_94x94())]),
    ("GBK", "Gbk", [("GBK", TWO_BYTE, two_byte_codes(range(0x81, 0xFF), GBK_TRAILS))]),
    ("BIG5", "Big5", [("BIG5", TWO_BYTE, two_byte_codes(range(0xA1, 0xFA), BIG5_TRAILS))]),
]

MIN_CONSECUTIVE_RUN = 3  # shorter runs of consecutive characters cost less listed


def code_bytes(form, code):
    if form == SINGLE:
        return bytes([code])
    if form == EUC:
        return bytes([code >> 8 | 0x80, code & 0xFF | 0x80])
    if form == EUC_JP_0212:
        return bytes([0x8F, code >> 8 | 0x80, code & 0xFF | 0x80])
    if form == "euc-jp-0201":
        return bytes([0x8E, code])
    if form == TWO_BYTE:
        return bytes([code]) if code < 0x80 else bytes([code >> 8, code & 0xFF])
    raise ValueError(form)


class Iconv:
    """glibc's iconv from one encoding to UTF-32LE, one whole code at a time."""

    def __init__(self, source):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.iconv_open = libc.iconv_open
        self.iconv_open.restype = ctypes.c_void_p
        self.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.iconv = libc.iconv
        self.iconv.restype = ctypes.c_size_t
        self.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self.iconv_close = libc.iconv_close
        self.iconv_close.argtypes = [ctypes.c_void_p]
        self.handle = self.iconv_open(b"UTF-32LE", source.encode())
        if self.handle in (None, ctypes.c_void_p(-1).value):
            sys.exit("encoding_tables.py: the C library's iconv has no %s" % source)

    def character(self, data):
        """The one character data converts to, or None (no character, or several)."""
        self.iconv(self.handle, None, None, None, None)  # the initial shift state
        source = ctypes.create_string_buffer(data, len(data))
        source_pointer = ctypes.c_char_p(ctypes.addressof(source))
        source_left = ctypes.c_size_t(len(data))
        target = ctypes.create_string_buffer(16)
        target_pointer = ctypes.c_char_p(ctypes.addressof(target))
        target_left = ctypes.c_size_t(16)
        result = self.iconv(self.handle, ctypes.byref(source_pointer), ctypes.byref(source_left),
                            ctypes.byref(target_pointer), ctypes.byref(target_left))
        if result == ctypes.c_size_t(-1).value or source_left.value != 0:
            return None
        if result != 0:  # converted, but to a replacement of the C library's choosing
            return None
        written = 16 - target_left.value
        if written != 4:
            return None
        return int.from_bytes(target.raw[:4], "little")

    def close(self):
        self.iconv_close(self.handle)


def mapping_of(parts):
    mapping = {}
    for source, form, codes in parts:
        converter = Iconv(source)
        for code in codes:
            character = converter.character(code_bytes(form, code))
            if character is not None:
                mapping[code] = character
        converter.close()
    return mapping


def runs_of(mapping, values):
    """(first code, count, start): start is the first character of a consecutive
    run, or 0x80000000 | the index of the run's first value in values."""
    codes = sorted(mapping)
    runs = []
    i = 0
    while i < len(codes):
        # A stretch of consecutive codes, then its consecutive-character stretches.
        end = i + 1
        while end < len(codes) and codes[end] == codes[end - 1] + 1:
            end += 1
        listed_start = None
        j = i
        while j < end:
            k = j + 1
            while k < end and mapping[codes[k]] == mapping[codes[k - 1]] + 1:
                k += 1
            if k - j >= MIN_CONSECUTIVE_RUN:
                if listed_start is not None:
                    runs.append((codes[listed_start], j - listed_start, 0x80000000 | len(values) - (j - listed_start)))
                    listed_start = None
                runs.append((codes[j], k - j, mapping[codes[j]]))
            else:
                if listed_start is None:
                    listed_start = j
                for m in range(j, k):
                    if mapping[codes[m]] > 0xFFFF:
                        sys.exit("encoding_tables.py: U+%X lies beyond 16 bits" % mapping[codes[m]])
                    values.append(mapping[codes[m]])
            j = k
        if listed_start is not None:
            runs.append((codes[listed_start], end - listed_start, 0x80000000 | len(values) - (end - listed_start)))
        i = end
    return runs


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    values = []
    tables = []
    for name, shape, parts in ENCODINGS:
        mapping = mapping_of(parts)
        if not mapping:
            sys.exit("encoding_tables.py: no code of %s converts" % name)
        tables.append((name, shape, len(mapping), runs_of(mapping, values)))
    run_count = sum(len(runs) for _, _, _, runs in tables)
    size = run_count * 8 + len(values) * 2
    lines = [
        "// Written by fontsheet/encoding_tables.py from the C library's iconv; not edited.",
        "// %d runs and %d listed characters: %d bytes." % (run_count, len(values), size),
        '#include "fontsheet/legacy_encoding_tables.h"',
        "",
        "namespace cutimage {",
        "",
        "const uint16_t kEncodingListedCharacters[] = {",
    ]
    for start in range(0, len(values), 12):
        lines.append("  " + " ".join("0x%04X," % value for value in values[start:start + 12]))
    lines.append("};")
    for index, (name, _, _, runs) in enumerate(tables):
        lines.append("const EncodingRun kEncodingRuns%d[] = {  // %s" % (index, name))
        for first, count, start in runs:
            lines.append("  {0x%04X, %d, 0x%08X}," % (first, count, start))
        lines.append("};")
    lines.append("const EncodingTable kEncodingTables[] = {")
    for index, (name, shape, mapped, runs) in enumerate(tables):
        lines.append('  {"%s", EncodingShape::%s, kEncodingRuns%d, %d, %d},' % (name, shape, index, len(runs), mapped))
    lines.append("};")
    lines.append("const size_t kEncodingTableCount = %d;" % len(tables))
    lines.append("const size_t kEncodingTableBytes = %d;" % size)
    lines.append("")
    lines.append("}  // namespace cutimage")
    with open(sys.argv[1], "w", encoding="ascii") as output:
        output.write("\n".join(lines) + "\n")
    print("Encoding tables: %d encodings, %d bytes" % (len(tables), size))


if __name__ == "__main__":
    main()
