"""window.cutimage against cutimage-cli: the same files, byte for byte, and the same messages."""
import shlex
import unittest

import session
from native import Outcome, assert_same_lines, assert_same_outcome

SAMPLE_GRID = dict(width=16, height=16, cols=16, rows=6)
ACCENTS = "Ça déjà vu: naïve façade, smørrebrød, Ærø, Łódź, ñandú, Ħ ŧ ŋ — «quotes» ¿?"
CJK = "Menu 菜单 设置 時計 日本語 한국어 Grüße"


def web_cut(source, config=None, **numbers):
    arguments = {"offsetX": 0, "offsetY": 0, "bits": 4, "compress": False, "split": True, **numbers}
    return Outcome.of(session.browser().call("cut", dict(source=source, config=config, **arguments)))


def split_sheet():
    """A sheet of more than 256 glyphs from DejaVu Sans, and the grid its cut line names."""
    made = session.native().sheet([session.DEJAVU], 12, chars="0x20-0x17F", bits=1)
    assert made.ok, made.status
    words = shlex.split(made.status[-1])  # cutimage-cli cut sheet.bmp --width W ...
    options = dict(zip(words[3::2], words[4::2]))
    grid = {name: int(options["--" + option]) for name, option in
            [("width", "width"), ("height", "height"), ("cols", "cols"), ("rows", "rows"),
             ("offsetX", "offset-x"), ("offsetY", "offset-y")]}
    assert grid["cols"] * grid["rows"] > 256, grid
    return made.files["sheet.bmp"], grid


class CutTest(unittest.TestCase):
    def check(self, source, config, **numbers):
        expected = session.native().cut(source, config, **numbers)
        assert_same_outcome(self, expected, web_cut(source, config, **numbers))
        return expected

    def test_sample_at_each_depth_compressed_and_not(self):
        sample, config = session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG)
        for bits in (4, 2, 1):
            for compress in (False, True):
                with self.subTest(bits=bits, compress=compress):
                    expected = self.check(sample, config, bits=bits, compress=compress, **SAMPLE_GRID)
                    self.assertTrue(expected.ok, expected.status)

    def test_sample_with_the_default_palette(self):
        for bits in (4, 1):
            with self.subTest(bits=bits):
                self.check(session.read(session.SAMPLE), None, bits=bits, compress=True, **SAMPLE_GRID)

    def test_more_than_256_glyphs_split_and_not(self):
        source, grid = split_sheet()
        for split in (True, False):
            with self.subTest(split=split):
                expected = self.check(source, None, bits=1, compress=True, split=split, **grid)
                self.assertEqual(len([n for n in expected.files if n.endswith(".bin")]), 2 if split else 1)

    def test_refused_numbers_write_nothing(self):
        sample, config = session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG)
        cases = [  # what is wrong, the numbers
            ("a column too many", dict(SAMPLE_GRID, cols=17)),
            ("a row too many", dict(SAMPLE_GRID, rows=7)),
            ("the grid pushed past the right edge", dict(SAMPLE_GRID, offsetX=2)),
            ("an odd first column", dict(SAMPLE_GRID, cols=8, offsetX=1)),
            ("no width", dict(SAMPLE_GRID, width=0)),
            ("a height above 255", dict(SAMPLE_GRID, height=300, rows=1)),
            ("a negative first row", dict(SAMPLE_GRID, rows=5, offsetY=-1)),
        ]
        for what, numbers in cases:
            with self.subTest(what):
                expected = self.check(sample, config, **numbers)
                self.assertFalse(expected.ok)
                self.assertEqual(expected.files, {})

    def test_a_source_cut_short(self):
        sample = session.read(session.SAMPLE)
        for size in (10, 1000):
            with self.subTest(size=size):
                expected = self.check(sample[:size], None, **SAMPLE_GRID)
                self.assertFalse(expected.ok)


class SheetTest(unittest.TestCase):
    CASES = [  # what, fonts, size, chars, text, bits, cols, config
        ("accents at 1 bit", [session.DEJAVU], 14, None, ACCENTS, 1, None, None),
        ("accents at 2 bits", [session.DEJAVU], 14, None, ACCENTS, 2, None, None),
        ("accents at 4 bits", [session.DEJAVU], 14, None, ACCENTS, 4, 10, None),
        ("ranges, some characters missing", [session.DEJAVU], 12, "0x20-0x17F,U+2603", None, 1, None, None),
        ("CJK from the second font", [session.DEJAVU, session.UNIFONT], 16, "0x20-0x7E", CJK, None, 24,
         session.SAMPLE_CONFIG),
    ]

    def test_sheets_are_the_same_bytes(self):
        for what, fonts, size, chars, text, bits, cols, config in self.CASES:
            with self.subTest(what):
                config_bytes = session.read(config) if config else None
                expected = session.native().sheet(fonts, size, chars, text, bits, cols, config_bytes)
                self.assertTrue(expected.ok, expected.status)
                actual = session.browser().call("sheet", dict(
                    fonts=[session.read(f) for f in fonts], size=size, chars=chars, text=text, bits=bits,
                    cols=cols, config=config_bytes))
                assert_same_outcome(self, expected, Outcome.of(actual))


class InspectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = session.native().cut(session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG),
                                    bits=2, compress=True, **SAMPLE_GRID)
        cls.compressed = made.files["source000.bin"]

    def test_inspect(self):
        expected = session.native().inspect(self.compressed)
        text = session.browser().call("inspect", self.compressed)
        self.assertIsInstance(text, str)
        assert_same_lines(self, expected, text.splitlines(), own_paths=["source000.bin"], what="inspect's text")

    def test_decompress(self):
        expected = session.native().decompress(self.compressed)
        self.assertTrue(expected.ok, expected.status)
        self.assertNotEqual(expected.files["source000.bin"], self.compressed)
        assert_same_outcome(self, expected, Outcome.of(session.browser().call("decompress", self.compressed)))


if __name__ == "__main__":
    unittest.main()
