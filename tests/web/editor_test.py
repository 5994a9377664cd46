"""The pixel editor on the page's source canvas, driven with the mouse and keys as a user would:
what the saved sheet holds, what the cut reads, the questions before losing changes, and the
changes kept over a reload."""
import base64
import io
import os
import shutil
import struct
import tempfile
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import session
from native import assert_same_files
from page_test import CUT_SECONDS, choose_file, click, element, output_links, type_value

# A sheet of 2 x 2 cells of 8 x 8: in cell 0 a square of index 1 from (1, 1) to (6, 6), the rest index 0.
CELL, COLS, ROWS = 8, 2, 2
WIDTH, HEIGHT = CELL * COLS, CELL * ROWS
GRID = dict(width=CELL, height=CELL, cols=COLS, rows=ROWS)
PALETTE = [(index * 16, 255 - index * 16, (index * 53) % 256) for index in range(16)]  # 16 distinct colours


def fixture_pixels():
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    for i in range(1, 7):
        for x, y in ((i, 1), (i, 6), (1, i), (6, i)):
            pixels[y][x] = 1
    return pixels


def encode_bmp(pixels):
    """A standard 16-colour bitmap: 118 header bytes, rows bottom-up, two pixels a byte."""
    stride = ((WIDTH * 4 + 7) // 8 + 3) // 4 * 4
    rows = b""
    for row in reversed(pixels):
        packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < WIDTH else 0) for x in range(0, WIDTH, 2))
        rows += packed.ljust(stride, b"\0")
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    return struct.pack("<2sIHHI", b"BM", 118 + len(rows), 0, 0, 118) + info + palette + rows


def decode_pixels(bmp):
    """The indices of a 4-bit bitmap, top row first."""
    offset, width, height = struct.unpack_from("<I", bmp, 10)[0], *struct.unpack_from("<ii", bmp, 18)
    stride = ((width * 4 + 7) // 8 + 3) // 4 * 4
    rows = [bmp[offset + y * stride:offset + (y + 1) * stride] for y in range(abs(height))]
    if height > 0:
        rows.reverse()
    return [[(row[x // 2] >> (0 if x % 2 else 4)) & 15 for x in range(width)] for row in rows]


# The unsaved changes the page keeps in its IndexedDB: the sheet's name, or null.
KEPT_NAME = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open("cutimage", 1);
open.onupgradeneeded = () => open.result.createObjectStore("unsaved");
open.onsuccess = () => {
  const get = open.result.transaction("unsaved").objectStore("unsaved").get("sheet");
  get.onsuccess = () => { open.result.close(); done(get.result ? get.result.name : null); };
};
"""

# The colour of a canvas pixel, [r, g, b].
CANVAS_PIXEL = """
const canvas = document.getElementById("source-canvas");
return Array.from(canvas.getContext("2d").getImageData(arguments[0], arguments[1], 1, 1).data.slice(0, 3));
"""


# A file dropped on the canvas at display pixel (x, y), as a user drags it from the desktop.
DROP_FILE = """
const [data, name, x, y] = arguments;
const transfer = new DataTransfer();
transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name, {type: "image/png"}));
const canvas = document.getElementById("source-canvas");
const box = canvas.getBoundingClientRect();
const at = {clientX: box.left + canvas.clientLeft + x, clientY: box.top + canvas.clientTop + y, dataTransfer: transfer,
            bubbles: true, cancelable: true};
canvas.dispatchEvent(new DragEvent("dragover", at));
canvas.dispatchEvent(new DragEvent("drop", at));
"""


def bar_png(size):
    """A size x size PNG: its left half in the colour of index 5, its right half transparent."""
    image = Image.new("RGBA", (size, size))
    image.putdata([(*PALETTE[5], 255) if x < size // 2 else (0, 0, 0, 0) for y in range(size) for x in range(size)])
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


class EditorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="cutimage-web-editor-")
        cls.path = os.path.join(cls.folder, "hand.bmp")
        cls.original = encode_bmp(fixture_pixels())
        with open(cls.path, "wb") as file:
            file.write(cls.original)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.driver = session.browser().driver
        self.wait = WebDriverWait(self.driver, 30, poll_frequency=0.1)

    def tearDown(self):
        """A test that failed while editing leaves the page as the next one expects: no editor, nothing kept."""
        if element("question").get_attribute("open") is not None:
            element("answer-cancel" if element("answer-cancel").is_displayed() else "answer-no").click()
        if element("edit-toggle").is_selected():
            click("edit-toggle")
            WebDriverWait(self.driver, 10, poll_frequency=0.1).until(
                lambda d: element("question").get_attribute("open") is not None or d.title == "CutImage")
            if element("question").get_attribute("open") is not None:
                element("answer-no").click()  # Discard
        self.wait.until(lambda d: d.title == "CutImage", "the editor stayed open after the test")

    # --- Driving the page ---

    def open_editor(self):
        # The sheet as the fixture holds it: a chooser given the file it holds again says nothing.
        self.driver.execute_script("arguments[0].value = ''", element("source-file"))
        choose_file("source-file", self.path)
        choose_file("config-file", session.SAMPLE_CONFIG)
        for element_id, value in [("width", CELL), ("height", CELL), ("cols", COLS), ("rows", ROWS),
                                  ("offset-x", 0), ("offset-y", 0)]:
            type_value(element_id, value)
        element("bits-4").click()
        click("edit-toggle")
        self.wait.until(lambda d: d.title == "hand.bmp - CutImage", "the editor never opened hand.bmp")
        canvas = element("source-canvas")
        self.zoom = canvas.size["width"] // WIDTH
        self.assertGreaterEqual(self.zoom, 2, "the small sheet is shown enlarged")
        return canvas

    def at(self, x, y):
        """The display offset of picture pixel (x, y)'s middle from the canvas's middle."""
        canvas = element("source-canvas")
        return (int((x + 0.5) * self.zoom - canvas.size["width"] / 2),
                int((y + 0.5) * self.zoom - canvas.size["height"] / 2))

    def drag(self, points):
        canvas = element("source-canvas")
        actions = ActionChains(self.driver).move_to_element_with_offset(canvas, *self.at(*points[0])).click_and_hold()
        for point in points[1:]:
            actions.move_to_element_with_offset(canvas, *self.at(*point))
        actions.release().perform()

    def press(self, *keys):
        """A key with Ctrl or Shift held as given: press("p"), press(Keys.CONTROL, "z")."""
        actions = ActionChains(self.driver)
        for modifier in keys[:-1]:
            actions.key_down(modifier)
        actions.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            actions.key_up(modifier)
        actions.perform()

    def canvas_colour(self, x, y):
        return tuple(self.driver.execute_script(CANVAS_PIXEL, int((x + 0.5) * self.zoom), int((y + 0.5) * self.zoom)))

    def wait_for_colour(self, x, y, index, what):
        """Waits until the canvas shows picture pixel (x, y) in the colour of index: the page
        answers the pointer and the keys once the worker has."""
        try:
            self.wait.until(lambda d: self.canvas_colour(x, y) == PALETTE[index])
        except Exception:
            raise AssertionError(f"{what}: ({x}, {y}) shows {self.canvas_colour(x, y)}, not index {index}") from None

    def answer(self, question, button):
        self.wait.until(lambda d: element("question").get_attribute("open") is not None,
                        f"no question asked; the status shows {element('status').text!r}")
        self.assertEqual(element("question-text").text, question)
        element(f"answer-{button}").click()

    def save_and_download(self):
        browser = session.browser()
        browser.clear_downloads()
        self.press(Keys.CONTROL, "s")
        saved = browser.wait_for_download("hand.bmp")
        self.wait.until(lambda d: d.title == "hand.bmp - CutImage", "the title still marks changes after the save")
        return saved

    def cut_files(self):
        self.driver.execute_script("document.getElementById('outputs').replaceChildren();")
        click("cut")
        WebDriverWait(self.driver, CUT_SECONDS, poll_frequency=0.2).until(
            lambda d: d.find_elements("css selector", "#outputs a"), "the cut listed no files")
        return output_links()

    def assert_cut_of(self, sheet, files, what):
        expected = session.native().cut(sheet, session.read(session.SAMPLE_CONFIG), name="hand.bmp", bits=4, **GRID)
        self.assertTrue(expected.ok, expected.messages)
        assert_same_files(self, expected.files, files, what)

    def choose_picture(self, path):
        """The file chosen in "Import picture into cell…"'s chooser, hidden behind the button: the driver
        fills it while it is shown, and the keys go back to the page."""
        chooser = element("edit-import-file")
        self.driver.execute_script("arguments[0].hidden = false", chooser)
        choose_file("edit-import-file", path)
        self.driver.execute_script("arguments[0].hidden = true; document.activeElement.blur()", chooser)

    def close_editor(self):
        """Ends editing of a sheet without unsaved changes: nothing is asked."""
        click("edit-toggle")
        self.wait.until(lambda d: d.title == "CutImage", "the editor stayed open")

    # --- The tests ---

    def test_stroke_fill_paste_undo_save_then_cut(self):
        self.open_editor()
        expected = fixture_pixels()

        click("swatch-5")
        self.drag([(9, 1), (11, 1), (14, 1)])  # a pencil stroke in cell 1
        for x in range(9, 15):
            expected[1][x] = 5
        self.wait_for_colour(12, 1, 5, "the stroke on the canvas")
        self.wait.until(lambda d: d.title == "hand.bmp* - CutImage", "the title marks no unsaved changes")

        self.press("f")
        click("swatch-7")
        self.drag([(3, 3)])  # inside cell 0's square
        for y in range(2, 6):
            for x in range(2, 6):
                expected[y][x] = 7

        self.press("s")
        self.drag([(3, 3)])  # selects cell 0
        self.press(Keys.CONTROL, "c")
        self.drag([(3, 11)])  # selects cell 2
        self.press(Keys.CONTROL, "v")
        for y in range(CELL):
            expected[CELL + y][:CELL] = expected[y][:CELL]

        self.press("p")
        click("swatch-9")
        self.drag([(9, 12), (14, 12)])
        self.wait_for_colour(14, 12, 9, "the second stroke")
        self.press(Keys.CONTROL, "z")
        self.wait_for_colour(14, 12, 0, "the undone stroke")

        saved = self.save_and_download()
        self.assertEqual(decode_pixels(saved), expected, "the downloaded hand.bmp")
        files = self.cut_files()
        self.assert_cut_of(saved, files, "the cut after the save")
        original = session.native().cut(self.original, session.read(session.SAMPLE_CONFIG), name="hand.bmp", bits=4,
                                        **GRID)
        self.assertNotEqual(original.files["hand000.bin"], files["hand000.bin"], "the cut reads the new pixels")
        self.close_editor()

    def test_pictures_imported_into_the_selected_cell_or_dropped_on_one(self):
        bar, big = os.path.join(self.folder, "bar.png"), os.path.join(self.folder, "big.png")
        for path, size in ((bar, CELL), (big, CELL + 1)):
            with open(path, "wb") as file:
                file.write(bar_png(size))
        self.open_editor()
        expected = fixture_pixels()

        self.driver.execute_script("document.activeElement.blur()")  # the keys to the page, not the Edit toggle
        self.press("s")
        self.drag([(12, 3)])  # cell 1 selected
        self.choose_picture(bar)
        self.wait_for_colour(9, 1, 5, "the picture imported into the selected cell")
        self.assertEqual(self.canvas_colour(13, 1), PALETTE[0], "the picture's transparent half")
        self.wait.until(lambda d: d.title == "hand.bmp* - CutImage", "the title marks no unsaved changes")
        self.press(Keys.CONTROL, "z")
        self.wait_for_colour(9, 1, 0, "the import undone in one step")

        # Dropped on cell 2, whatever is selected.
        with open(bar, "rb") as file:
            data = base64.b64encode(file.read()).decode("ascii")
        self.driver.execute_script(DROP_FILE, data, "bar.png", int(1.5 * self.zoom), int(9.5 * self.zoom))
        self.wait_for_colour(1, 9, 5, "the picture dropped on cell 2")
        for y in range(CELL, 2 * CELL):
            for x in range(CELL // 2):
                expected[y][x] = 5

        # Larger than a cell: refused in place's words, and nothing changes.
        self.choose_picture(big)
        message = ("big.png: a picture of 9 x 9 pixels does not fit a cell of 8 x 8; shrink it with --fit or "
                   "--stretch")
        self.wait.until(lambda d: element("status").text == message, "the refusal is not in the status bar")
        self.assertEqual(decode_pixels(self.save_and_download()), expected)
        self.close_editor()

    def test_questions_before_changes_are_lost(self):
        self.open_editor()
        # The glyph under the pointer is named beside the swatches.
        ActionChains(self.driver).move_to_element_with_offset(element("source-canvas"), *self.at(12, 12)).perform()
        self.wait.until(lambda d: element("edit-pointer").text == "Glyph 3", "the glyph under the pointer")
        click("swatch-3")
        self.drag([(10, 10), (12, 10)])

        # Closing asks; Cancel keeps editing with the changes.
        click("edit-toggle")
        self.answer("Save the changes to hand.bmp?", "cancel")
        self.assertEqual(self.driver.title, "hand.bmp* - CutImage")
        self.assertTrue(element("edit-toggle").is_selected())

        # A cut asks too; No cuts the sheet as it was last saved.
        click("cut")
        self.answer("Save the changes to hand.bmp before the cut?", "no")
        WebDriverWait(self.driver, CUT_SECONDS, poll_frequency=0.2).until(
            lambda d: d.find_elements("css selector", "#outputs a[download='hand000.bin']"))
        self.assert_cut_of(self.original, output_links(), "the cut without saving")

        # Discard gives the changes up: the sheet opens again as saved.
        click("edit-toggle")
        self.answer("Save the changes to hand.bmp?", "no")
        self.wait.until(lambda d: d.title == "CutImage")
        self.assertIsNone(session.browser().run(KEPT_NAME))
        click("edit-toggle")
        self.wait.until(lambda d: d.title == "hand.bmp - CutImage")
        self.assertEqual(self.canvas_colour(11, 10), PALETTE[0], "the discarded stroke")
        self.close_editor()

    def test_device_view_shows_the_configured_palette_and_back(self):
        self.open_editor()
        square = self.canvas_colour(1, 1)  # index 1 in the sheet's own colours
        self.assertEqual(square, PALETTE[1])
        click("edit-device")
        self.wait.until(lambda d: self.canvas_colour(1, 1) != square, "the device view shows the sheet's colours")
        click("edit-device")
        self.wait_for_colour(1, 1, 1, "the sheet's own colours again")
        self.assertEqual(self.driver.title, "hand.bmp - CutImage", "the view changes no pixel")
        self.close_editor()

    def test_save_as_names_the_source_anew(self):
        self.open_editor()
        click("swatch-2")
        self.drag([(9, 9), (9, 14)])
        self.driver.execute_script("window.prompt = () => 'drawn'")
        browser = session.browser()
        browser.clear_downloads()
        click("edit-save-as")
        saved = browser.wait_for_download("drawn.bmp")
        self.wait.until(lambda d: d.title == "drawn.bmp - CutImage", "the sheet is not named drawn.bmp")
        expected = fixture_pixels()
        for y in range(9, 15):
            expected[y][9] = 2
        self.assertEqual(decode_pixels(saved), expected)
        files = self.cut_files()
        self.assertIn("drawn000.bin", files, "the cut reads the sheet under its new name")
        expected_cut = session.native().cut(saved, session.read(session.SAMPLE_CONFIG), name="drawn.bmp", bits=4,
                                            **GRID)
        assert_same_files(self, expected_cut.files, files, "the cut after Save As")
        self.close_editor()

    def test_unsaved_changes_are_offered_back_after_a_reload(self):
        self.open_editor()
        click("swatch-12")
        self.drag([(2, 12), (5, 12)])
        self.wait.until(lambda d: session.browser().run(KEPT_NAME) == "hand.bmp",
                        "the page never kept the unsaved changes")

        self.driver.refresh()
        self.wait.until(lambda d: d.execute_script("return document.body && document.body.dataset.ready") == "yes")
        self.wait.until(lambda d: element("question").get_attribute("open") is not None, "nothing offered back")
        self.assertRegex(element("question-text").text, r"^Restore the unsaved changes of hand\.bmp from .*\?$")
        element("answer-yes").click()
        self.wait.until(lambda d: d.title == "hand.bmp* - CutImage", "the changes were not restored")
        self.zoom = element("source-canvas").size["width"] // WIDTH
        self.wait_for_colour(4, 12, 12, "the restored stroke")

        expected = fixture_pixels()
        for x in range(2, 6):
            expected[12][x] = 12
        self.assertEqual(decode_pixels(self.save_and_download()), expected)
        self.assertIsNone(session.browser().run(KEPT_NAME), "a saved sheet leaves nothing kept")
        self.close_editor()


if __name__ == "__main__":
    unittest.main()
