"""window.cutimage against cutimage-cli: the same files, byte for byte, and the same messages."""
import io
import unittest

from PIL import Image

import session
from native import Outcome, assert_same_files, assert_same_lines, assert_same_outcome, cut_line_values

SAMPLE_GRID = dict(width=16, height=16, cols=16, rows=6)
ACCENTS = "Ça déjà vu: naïve façade, smørrebrød, Ærø, Łódź, ñandú, Ħ ŧ ŋ — «quotes» ¿?"
CJK = "Menu 菜单 设置 時計 日本語 한국어 Grüße"
GB_MENU = "菜单 设置 温度 曝光 亮度"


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
    def check(self, source, config, ok=True, **numbers):
        """The web build's cut is the native one, which succeeded (ok) or was refused."""
        expected = session.native().cut(source, config, **numbers)
        assert_same_outcome(self, expected, web_cut(source, config, **numbers), ok)
        if ok:
            self.assertIn("source000.bin", expected.files)
        return expected

    def test_sample_at_each_depth_compressed_and_not(self):
        sample, config = session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG)
        for bits in (4, 2, 1):
            for compress in (False, True):
                with self.subTest(bits=bits, compress=compress):
                    self.check(sample, config, bits=bits, compress=compress, **SAMPLE_GRID)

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
                expected = self.check(sample, config, ok=False, **numbers)
                self.assertEqual(expected.files, {})

    def test_a_source_cut_short(self):
        sample = session.read(session.SAMPLE)
        for size in (10, 1000):
            with self.subTest(size=size):
                self.check(sample[:size], None, ok=False, **SAMPLE_GRID)


class SheetTest(unittest.TestCase):
    # what, fonts, size, chars, text, bits, cols, config, other options
    CASES = [
        ("accents at 1 bit", [session.DEJAVU], 14, None, ACCENTS, 1, None, None, {}),
        ("accents at 2 bits", [session.DEJAVU], 14, None, ACCENTS, 2, None, None, {}),
        ("accents at 4 bits", [session.DEJAVU], 14, None, ACCENTS, 4, 10, None, {}),
        ("ranges, some characters missing", [session.DEJAVU], 12, "0x20-0x17F,U+2603", None, 1, None, None, {}),
        ("CJK from the second font", [session.DEJAVU, session.UNIFONT], 16, "0x20-0x7E", CJK, None, 24,
         session.SAMPLE_CONFIG, {}),
        ("ink, outline and shadow along the sample palette", [session.DEJAVU], 14, None, ACCENTS, 2, None,
         session.SAMPLE_CONFIG, dict(ink=1, outline=3, outlineWidth=2, shadow=2, shadowOffset="2,1")),
        ("a PCF font in GB 2312", [session.GB16ST], 16, None, GB_MENU, 1, None, None, {}),
        ("a PCF font in GB 2312 read as GBK", [session.GB16ST], 16, None, GB_MENU, 1, None, None,
         dict(encoding="GBK")),
        ("a raw dot matrix in GB 2312, row-lsb", [session.RAW_GB2312], 16, "0x3000-0x3011,0x554A", None, 1, None,
         None, dict(encoding="GB2312", raw="16x16", rawOrder="row-lsb")),
    ]

    def test_sheets_are_the_same_bytes(self):
        """The files, the report, the warnings, and the grid of the cut command line as values."""
        for what, fonts, size, chars, text, bits, cols, config, options in self.CASES:
            with self.subTest(what):
                config_bytes = session.read(config) if config else None
                expected = session.native().sheet(fonts, size, chars, text, bits, cols, config_bytes, **options)
                self.assertTrue(expected.ok, expected.messages)
                actual = session.browser().call("sheet", dict(
                    fonts=[session.read(f) for f in fonts], size=size, chars=chars, text=text, bits=bits,
                    cols=cols, config=config_bytes, **options))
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


def picture_bytes(kind, size, draw):
    """A picture of size x size RGBA pixels, draw(x, y) each, as PNG or (RGB) BMP bytes."""
    image = Image.new("RGBA", (size, size))
    image.putdata([draw(x, y) for y in range(size) for x in range(size)])
    out = io.BytesIO()
    (image if kind == "PNG" else image.convert("RGB")).save(out, kind)
    return out.getvalue()


def ring(x, y, size=12):
    """A grey ring with a dark dot, its inside half transparent."""
    edge = x in (0, size - 1) or y in (0, size - 1)
    dot = (x, y) == (size // 2, size // 2)
    grey = 230 if edge else 70 if dot else 150
    return (grey, grey, grey, 255 if edge or dot else 100)


BATTERY_SVG = b"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 12">
  <rect x="1" y="1" width="19" height="10" fill="none" stroke="white" stroke-width="2"/>
  <rect x="20" y="4" width="3" height="4" fill="white"/><rect x="3" y="3" width="8" height="6" fill="#7f7f7f"/>
</svg>"""
ICONS = [
    {"name": "battery.svg", "bytes": BATTERY_SVG},
    {"name": "ring.png", "bytes": picture_bytes("PNG", 12, ring)},
    {"name": "gradient.bmp", "bytes": picture_bytes("BMP", 14, lambda x, y: (18 * x, 255 - 18 * y, 9 * (x + y), 255))},
]
ICON_LIST = "# the status line's icons\nU+E000 battery.svg\nU+E001 ring.png\n\nCELL 40 gradient.bmp\n"


class PlaceTest(unittest.TestCase):
    def check(self, ok=True, sheet=None, maps=None, config=None, **options):
        """The web build's place is the native one, which succeeded (ok) or was refused: the same
        files, report, cut and refusal."""
        expected = session.native().place(sheet, maps, config=config, **options)
        self.assertEqual(expected.ok, ok, expected.status + expected.messages)
        actual = session.browser().call("place", dict(sheet=sheet, maps=maps, config=config, **options))
        self.assertEqual(actual["ok"], ok, actual["messages"])
        assert_same_files(self, expected.files, actual["files"], none_expected=not ok)
        if ok:
            report, cut_line = expected.status[:-1], expected.status[-1]
            assert_same_lines(self, report, actual["report"].split("\n"), expected.own_paths, "the report")
            self.assertEqual(actual["cut"], cut_line_values(cut_line))
            self.assertIsNone(actual["problem"])
        else:
            self.assertEqual((actual["files"], actual["cut"], actual["placed"]), ({}, None, []))
            assert_same_lines(self, expected.messages, [actual["problem"]], expected.own_paths, "the refusal")
        return expected, actual

    def test_icons_from_a_list_into_a_new_sheet_then_into_it_again(self):
        config = session.read(session.SAMPLE_CONFIG)
        made, actual = self.check(pictures=ICONS, list=ICON_LIST, cellSize="16x16", bits=2, config=config)
        self.assertEqual(actual["placed"], [
            {"picture": "battery.svg", "cell": 0, "char": 0xE000, "addedToMap": True},
            {"picture": "ring.png", "cell": 1, "char": 0xE001, "addedToMap": True},
            {"picture": "gradient.bmp", "cell": 40, "char": None, "addedToMap": False}])
        sheet = made.files.pop("sheet.bmp")
        # The sheet made, with its map: the ring over the battery's cell by its character, dithered.
        self.check(sheet=sheet, maps=made.files, pictures=ICONS[1:2], char="U+E000", over=True, dither="atkinson",
                   scaling="fit")

    def test_options_of_the_colours_and_the_scaling(self):
        for what, options in [
            ("stretched at 1 bit, inverted, from cell 3", dict(cell=3, scaling="stretch", invert=True, threshold=30,
                                                               alphaThreshold=80, cellSize="10x12", cols=4)),
            ("fitted at 4 bits, bayer", dict(scaling="fit", dither="bayer4", cellSize="8x8", bits=4)),
            ("floyd-steinberg at 2 bits", dict(scaling="fit", dither="floyd-steinberg", cellSize="16x16", bits=2)),
        ]:
            with self.subTest(what):
                self.check(pictures=ICONS, **options)

    def test_refusals_write_nothing(self):
        for what, options in [
            ("a picture larger than the cell", dict(pictures=ICONS[1:], cellSize="8x8")),
            ("a new sheet without its cell size", dict(pictures=ICONS)),
            ("a list line without a picture", dict(pictures=ICONS, list="U+E000\n", cellSize="16x16")),
            ("not a picture", dict(pictures=[{"name": "notes.png", "bytes": b"hello"}], cellSize="16x16")),
        ]:
            with self.subTest(what):
                self.check(ok=False, **options)


class InspectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = session.native().cut(session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG),
                                    bits=2, compress=True, **SAMPLE_GRID)
        assert made.ok, made.messages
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
                assert_same_outcome(self, expected, Outcome.of(session.browser().call("inspect", data)),
                                    ok=what == "a sound file")

    def test_decompress(self):
        expected = session.native().decompress(self.compressed)
        self.assertNotEqual(expected.files["source000.bin"], self.compressed)
        assert_same_outcome(self, expected, Outcome.of(session.browser().call("decompress", self.compressed)))


if __name__ == "__main__":
    unittest.main()
