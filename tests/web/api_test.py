"""window.cutimage against cutimage-cli: the same files, byte for byte, and the same messages."""
import unittest

import session
from native import Outcome, assert_same_files, assert_same_lines, assert_same_outcome, cut_line_values

SAMPLE_GRID = dict(width=16, height=16, cols=16, rows=6)
ACCENTS = "Ça déjà vu: naïve façade, smørrebrød, Ærø, Łódź, ñandú, Ħ ŧ ŋ — «quotes» ¿?"
CJK = "Menu 菜单 设置 時計 日本語 한국어 Grüße"


def web_cut(source, config=None, **numbers):
    """split None is left out."""
    arguments = {"offsetX": 0, "offsetY": 0, "bits": 4, "compress": False, "split": True, **numbers}
    return Outcome.of(session.browser().call("cut", dict(source=source, config=config, **arguments)))


def split_sheet():
    """A sheet of more than 256 glyphs from DejaVu Sans, and the grid its cut line names."""
    made = session.native().sheet([session.DEJAVU], 12, chars="0x20-0x17F", bits=1)
    assert made.ok, made.messages
    grid = cut_line_values(made.status[-1])
    del grid["bits"]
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
                    self.assertTrue(expected.ok, expected.messages)

    def test_sample_with_the_default_palette(self):
        for bits in (4, 1):
            with self.subTest(bits=bits):
                self.check(session.read(session.SAMPLE), None, bits=bits, compress=True, **SAMPLE_GRID)

    def test_more_than_256_glyphs_split_and_not(self):
        source, grid = split_sheet()
        # Left out, the cut splits, as the command line does without --no-split; the module asks nothing.
        for split, files in ((True, 2), (False, 1), (None, 2)):
            with self.subTest(split=split):
                expected = self.check(source, None, bits=1, compress=True, split=split, **grid)
                self.assertEqual(len([n for n in expected.files if n.endswith(".bin")]), files)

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
        """The files, the report, the warnings, and the grid of the cut command line as values."""
        for what, fonts, size, chars, text, bits, cols, config in self.CASES:
            with self.subTest(what):
                config_bytes = session.read(config) if config else None
                expected = session.native().sheet(fonts, size, chars, text, bits, cols, config_bytes)
                self.assertTrue(expected.ok, expected.messages)
                actual = session.browser().call("sheet", dict(
                    fonts=[session.read(f) for f in fonts], size=size, chars=chars, text=text, bits=bits,
                    cols=cols, config=config_bytes))
                self.assertTrue(actual["ok"], actual["messages"])
                self.assertIsNone(actual["problem"])
                assert_same_files(self, expected.files, actual["files"])
                report, cut_line = expected.status[:-1], expected.status[-1]
                assert_same_lines(self, report, actual["report"].split("\n"), expected.own_paths, "the report")
                self.assertEqual(actual["status"], actual["report"].split("\n"))
                assert_same_lines(self, expected.messages, actual["warnings"], expected.own_paths, "the warnings")
                self.assertEqual(actual["cut"], cut_line_values(cut_line))

    def test_refused_sheets_write_nothing(self):
        cases = [  # what, size, chars, text
            ("no size", 0, "0x41-0x5A", None),
            ("a size above 255", 256, "0x41-0x5A", None),
            ("a range backwards", 16, "0x5A-0x41", None),
            ("an empty list", 16, "", None),
        ]
        for what, size, chars, text in cases:
            with self.subTest(what):
                expected = session.native().sheet([session.DEJAVU], size, chars, text)
                self.assertFalse(expected.ok)
                actual = session.browser().call("sheet", dict(
                    fonts=[session.read(session.DEJAVU)], size=size, chars=chars, text=text))
                self.assertFalse(actual["ok"])
                self.assertEqual((actual["files"], actual["cut"], actual["report"]), ({}, None, ""))
                self.assertEqual(actual["messages"], [actual["problem"]])
                # The command line says it after the option it is about, in the same words.
                self.assertTrue(expected.messages[-1].lower().endswith(actual["problem"].lower()),
                                (expected.messages, actual["problem"]))


class InspectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = session.native().cut(session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG),
                                    bits=2, compress=True, **SAMPLE_GRID)
        cls.compressed = made.files["source000.bin"]

    def test_inspect(self):
        cases = [  # what, the file
            ("a sound file", self.compressed),
            ("a file cut short", self.compressed[:100]),
            ("a header alone", self.compressed[:16]),
        ]
        for what, data in cases:
            with self.subTest(what):
                expected = session.native().inspect(data)
                self.assertEqual(expected.ok, what == "a sound file", expected.messages)
                assert_same_outcome(self, expected, Outcome.of(session.browser().call("inspect", data)))

    def test_decompress(self):
        expected = session.native().decompress(self.compressed)
        self.assertTrue(expected.ok, expected.messages)
        self.assertNotEqual(expected.files["source000.bin"], self.compressed)
        assert_same_outcome(self, expected, Outcome.of(session.browser().call("decompress", self.compressed)))


if __name__ == "__main__":
    unittest.main()
