"""The page as a user drives it: file choosers, the numbers, the buttons, the downloads."""
import io
import os
import re
import shutil
import struct
import tempfile
import unittest
import urllib.request
import zipfile
import zlib
from html.parser import HTMLParser

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import session
from site_browser import SiteServer
from api_test import ACCENTS, SAMPLE_GRID, split_sheet
from native import assert_same_files, cut_line_values

CUT_SECONDS = 120

# The number of distinct colours on a canvas (1: blank), 0 without one.
CANVAS_COLOURS = """
const canvas = document.getElementById(arguments[0]);
if (!canvas || !canvas.width || !canvas.height) return 0;
const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
const seen = new Set();
for (let i = 0; i < pixels.length && seen.size < 2; i += 4)
  seen.add(((pixels[i] << 24) | (pixels[i + 1] << 16) | (pixels[i + 2] << 8) | pixels[i + 3]) >>> 0);
return seen.size;
"""

def element(element_id):
    return session.browser().driver.find_element(By.ID, element_id)


def type_value(element_id, value):
    box = element(element_id)
    if box.tag_name == "select":
        Select(box).select_by_value(str(value))
    else:
        box.clear()
        box.send_keys(str(value))


def scroll_to(target):
    """Scrolls target to the middle of the window, clear of bars fixed at its edges, as a user would."""
    session.browser().driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", target)


def click(element_id, seconds=30):
    """Clicks a button once the page has enabled it (a file is read before its button is)."""
    try:
        WebDriverWait(session.browser().driver, seconds, poll_frequency=0.1).until(
            lambda d: element(element_id).is_enabled())
    except Exception:
        raise AssertionError(f"#{element_id} stayed disabled; the status shows {element('status').text!r}") from None
    scroll_to(element(element_id))
    element(element_id).click()


def set_checked(element_id, checked):
    box = element(element_id)
    if box.is_selected() != checked:
        scroll_to(box)
        box.click()


def choose_file(element_id, path):
    element(element_id).send_keys(os.path.abspath(path))


def choose_font(path):
    """Chooses the font alone (a chooser of several files adds to what it holds) and waits until the
    page has read it (it names it in the status bar)."""
    session.browser().driver.execute_script("arguments[0].value = ''", element("font-files"))
    choose_file("font-files", path)
    name = os.path.basename(path)
    WebDriverWait(session.browser().driver, 30, poll_frequency=0.1).until(
        lambda d: element("status").text == f"Fonts, in fallback order: {name}", f"the page never took {name}")


def cut_on_page(grid, bits, compress, expected_last_line):
    """Types the grid, picks the depth, clicks cut and waits for the final line of the cut."""
    driver = session.browser().driver
    for element_id, name in [("width", "width"), ("height", "height"), ("cols", "cols"), ("rows", "rows"),
                             ("offset-x", "offsetX"), ("offset-y", "offsetY")]:
        type_value(element_id, grid.get(name, 0))
    scroll_to(element(f"bits-{bits}"))
    element(f"bits-{bits}").click()
    set_checked("compress", compress)
    # The last cut's messages and links go, so that the wait sees this cut's own.
    driver.execute_script("document.getElementById('status').textContent = '';"
                          "document.getElementById('outputs').replaceChildren();")
    click("cut")
    try:
        WebDriverWait(driver, CUT_SECONDS, poll_frequency=0.2).until(
            lambda d: expected_last_line in element("status").text and d.find_elements(By.CSS_SELECTOR, "#outputs a"))
    except Exception:
        raise AssertionError(f"the status never showed {expected_last_line!r} with output links; it shows "
                             f"{element('status').text!r}") from None


def shown_lines(kind):
    """The lines of one kind in the status bar: "status-line", "message" or "warning"."""
    return [line.get_attribute("textContent") for line in
            session.browser().driver.find_elements(By.CSS_SELECTOR, f"#status .{kind}")]


def assert_shows(test, expected):
    """The status bar shows the status lines and message boxes of a native outcome, each as its kind."""
    test.assertEqual(shown_lines("status-line"), expected.status)
    test.assertEqual(shown_lines("message"), expected.messages)


# The page's questions answered by the test: window.confirm answers ANSWER, and
# window.asked keeps each question with what the API had been asked to cut by then.
ANSWER_QUESTIONS = """
const answer = arguments[0];
window.asked = [];
window.cutsCalled = [];
window.confirm = question => { window.asked.push({question, cutsBefore: window.cutsCalled.length}); return answer; };
const done = arguments[arguments.length - 1];
window.cutimage.then(api => {
  window.originalCut = window.originalCut || api.cut;
  api.cut = options => { window.cutsCalled.push({split: options.split}); return window.originalCut.call(api, options); };
  done();
});
"""
RESTORE_CUT = """
const done = arguments[arguments.length - 1];
window.cutimage.then(api => { if (window.originalCut) api.cut = window.originalCut; done(); });
"""


def output_links():
    """Each link of the outputs list clicked, as a user saves them: download name -> bytes."""
    browser = session.browser()
    browser.clear_downloads()
    files = {}
    for link in browser.driver.find_elements(By.CSS_SELECTOR, "#outputs a[download]"):
        name = link.get_attribute("download")
        scroll_to(link)
        link.click()
        files[name] = browser.wait_for_download(name)
    return files


class PageCutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="cutimage-web-page-")  # for a sheet made in the test
        cls.sample, cls.config = session.SAMPLE, session.SAMPLE_CONFIG  # glyphs.bmp: the zip is glyphs.zip

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_cut_and_download_all_as_zip(self):
        browser = session.browser()
        choose_file("source-file", self.sample)
        choose_file("config-file", self.config)
        WebDriverWait(browser.driver, 30, poll_frequency=0.2).until(
            lambda d: d.execute_script(CANVAS_COLOURS, "source-canvas") > 1,
            "the source canvas stays blank after choosing the sample")

        expected = session.native().cut(session.read(self.sample), session.read(self.config), name="glyphs.bmp",
                                        bits=2, compress=True, **SAMPLE_GRID)
        self.assertTrue(expected.ok, expected.messages)
        browser.run(ANSWER_QUESTIONS, True)
        try:
            cut_on_page(SAMPLE_GRID, 2, True, expected.status[-1])
            self.assertEqual(browser.driver.execute_script("return window.asked"), [], "96 glyphs: nothing to ask")
        finally:
            browser.run(RESTORE_CUT)
        assert_shows(self, expected)
        self.assertGreater(browser.driver.execute_script(CANVAS_COLOURS, "glyphs-canvas"), 1,
                           "the glyphs canvas is blank after the cut")
        assert_same_files(self, expected.files, output_links(), "the output links")

        browser.clear_downloads()
        click("download-zip")
        with zipfile.ZipFile(io.BytesIO(browser.wait_for_download("glyphs.zip"))) as archive:
            self.assertIsNone(archive.testzip())
            members = {name: archive.read(name) for name in archive.namelist()}
        assert_same_files(self, expected.files, members, "glyphs.zip")

    def test_a_configuration_saved_as_utf16_is_said_to_give_no_palette(self):
        browser = session.browser()
        utf16 = os.path.join(self.folder, "utf16", "CutImage.ini")
        os.makedirs(os.path.dirname(utf16), exist_ok=True)
        with open(utf16, "wb") as file:
            file.write("[PALETTE]\r\nCOLOR00=0\r\n".encode("utf-16"))
        said = lambda: browser.driver.find_element(By.ID, "config-name").text
        choose_file("config-file", utf16)
        expected = ("Can not read the configuration file CutImage.ini: it holds NUL bytes, so it is no text the "
                    "settings can be read from (save it as UTF-8). The default palette is used.")
        WebDriverWait(browser.driver, 30, poll_frequency=0.1).until(lambda d: said() == expected, said)
        choose_file("config-file", self.config)
        WebDriverWait(browser.driver, 30, poll_frequency=0.1).until(
            lambda d: said() == "Palette and Flag from CutImage.ini.", said)

    def test_more_than_256_glyphs_asks_whether_to_split(self):
        browser = session.browser()
        source, grid = split_sheet()
        path = os.path.join(self.folder, "big.bmp")
        with open(path, "wb") as file:
            file.write(source)
        choose_file("source-file", path)
        choose_file("config-file", self.config)
        outcomes = {split: session.native().cut(source, session.read(self.config), name="big.bmp", bits=1,
                                                split=split, **grid)
                    for split in (True, False)}
        # The command line shows the question with its answer, the only message that differs; the page asks it.
        answered = [(yes, no) for yes, no in zip(outcomes[True].messages, outcomes[False].messages) if yes != no]
        self.assertEqual(len(answered), 1, answered)
        question = os.path.commonprefix(answered[0]).strip()
        self.assertTrue(question.endswith("?"), answered)
        for answer in (True, False):
            with self.subTest(answer=answer):
                browser.run(ANSWER_QUESTIONS, answer)
                try:
                    cut_on_page(grid, 1, False, outcomes[answer].status[-1])
                    asked = browser.driver.execute_script("return window.asked")
                    called = browser.driver.execute_script("return window.cutsCalled")
                finally:
                    browser.run(RESTORE_CUT)
                # Asked once, in the command line's words, before the cut was called; the answer is its split.
                self.assertEqual(asked, [{"question": question, "cutsBefore": 0}])
                self.assertEqual(called, [{"split": answer}])
                assert_shows(self, outcomes[answer])
                assert_same_files(self, outcomes[answer].files, output_links(), "the output links")


# The sheet's report in other words, numbers and all: "Cut this sheet" must not read them.
REWORDED_REPORT = "Drawn: cut sheet.bmp --width 99 --height 98 --cols 97 --rows 96 --offset-x 2 --offset-y 1 --bits 4"
REWORD_SHEET_REPORT = """
const [reworded, done] = arguments;
window.cutimage.then(api => {
  window.originalSheet = window.originalSheet || api.sheet;
  api.sheet = async options => {
    const result = await window.originalSheet.call(api, options);
    window.sheetCut = result.cut;
    result.report = reworded;
    result.status = [reworded];
    return result;
  };
  done();
});
"""
RESTORE_SHEET = """
const done = arguments[arguments.length - 1];
window.cutimage.then(api => { if (window.originalSheet) api.sheet = window.originalSheet; done(); });
"""


class PageSheetTest(unittest.TestCase):
    def test_sheet_from_a_font_then_its_grid(self):
        browser = session.browser()
        driver = browser.driver
        # The page's CutImage.ini goes to the sheet too: the one the other page tests chose.
        expected = session.native().sheet([session.DEJAVU], 14, text=ACCENTS, bits=2,
                                          config=session.read(session.SAMPLE_CONFIG))
        self.assertTrue(expected.ok, expected.messages)
        choose_file("config-file", session.SAMPLE_CONFIG)
        choose_font(session.DEJAVU)
        type_value("font-size", 14)
        type_value("font-chars", "")
        type_value("font-text", ACCENTS)
        type_value("font-bits", 2)
        driver.execute_script("document.getElementById('outputs').replaceChildren();")
        browser.run(REWORD_SHEET_REPORT, REWORDED_REPORT)
        try:
            click("make-sheet")
            try:
                WebDriverWait(driver, CUT_SECONDS, poll_frequency=0.2).until(
                    lambda d: d.find_elements(By.CSS_SELECTOR, "#outputs a[download$='.bmp' i]"))
            except Exception:
                raise AssertionError(f"make-sheet listed no .bmp; the status shows {element('status').text!r}") from None
            outcome_cut = driver.execute_script("return window.sheetCut")
        finally:
            browser.run(RESTORE_SHEET)
        self.assertEqual(shown_lines("status-line"), [REWORDED_REPORT])
        self.assertEqual(shown_lines("warning"), expected.messages)
        # The page may name the sheet for the font; a bitmap holds no name of its own.
        sheets = [data for name, data in output_links().items() if name.lower().endswith(".bmp")]
        self.assertEqual(sheets, [expected.files["sheet.bmp"]], "the sheet differs from cutimage-cli sheet's")

        # The boxes and the bit depth take the outcome's grid, which is the command line's.
        click("cut-this-sheet")
        typed = {name: int(element(box).get_attribute("value")) for name, box in
                 [("width", "width"), ("height", "height"), ("cols", "cols"), ("rows", "rows"),
                  ("offsetX", "offset-x"), ("offsetY", "offset-y")]}
        typed["bits"] = next(bits for bits in (1, 2, 4) if element(f"bits-{bits}").is_selected())
        self.assertEqual(typed, outcome_cut)
        self.assertEqual(typed, cut_line_values(expected.status[-1]))
        WebDriverWait(driver, 30, poll_frequency=0.2).until(
            lambda d: d.execute_script(CANVAS_COLOURS, "source-canvas") > 1, "the sheet is not drawn as the source")


    def test_a_raw_dot_matrix_in_a_legacy_encoding(self):
        """The encoding, raw size and bit order boxes reach the sheet as the command line's options."""
        driver = session.browser().driver
        options = dict(encoding="GB2312", raw="16x16", rawOrder="row-lsb")
        expected = session.native().sheet([session.RAW_GB2312], 16, chars="0x3000-0x3011,0x554A", bits=1,
                                          config=session.read(session.SAMPLE_CONFIG), **options)
        self.assertTrue(expected.ok, expected.messages)
        choose_file("config-file", session.SAMPLE_CONFIG)
        choose_font(session.RAW_GB2312)
        for box, value in [("font-size", 16), ("font-chars", "0x3000-0x3011,0x554A"), ("font-bits", 1),
                           ("font-encoding", "GB2312"), ("font-raw", "16x16"), ("font-raw-order", "row-lsb")]:
            type_value(box, value)
        element("font-text").clear()
        driver.execute_script("document.getElementById('outputs').replaceChildren();")
        try:
            click("make-sheet")
            WebDriverWait(driver, CUT_SECONDS, poll_frequency=0.2).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, "#outputs a[download$='.bmp' i]"))
        except Exception:
            raise AssertionError(f"make-sheet listed no .bmp; the status shows {element('status').text!r}") from None
        finally:
            for box in ("font-encoding", "font-raw"):
                element(box).clear()
        sheets = [data for name, data in output_links().items() if name.lower().endswith(".bmp")]
        self.assertEqual(sheets, [expected.files["sheet.bmp"]], "the sheet differs from cutimage-cli sheet's")


class PageSampleLineTest(unittest.TestCase):
    def canvas_size(self):
        return session.browser().driver.execute_script(
            "const c = document.getElementById('font-sample-canvas'); return [c.width, c.height];")

    def wait_for(self, condition, what):
        try:
            WebDriverWait(session.browser().driver, 60, poll_frequency=0.1).until(lambda d: condition())
        except Exception:
            raise AssertionError(f"{what}; the notes show {element('font-sample-notes').text!r}") from None

    def test_typing_a_sample_shows_it_alone_and_over_a_picture(self):
        driver = session.browser().driver
        choose_font(session.DEJAVU)
        type_value("font-size", 16)
        type_value("font-chars", "0x20-0x7E")
        element("font-text").clear()
        type_value("font-bits", 1)
        type_value("font-sample", "Hi\u6e29")  # 温: not in the sheet's characters
        self.wait_for(lambda: driver.execute_script(CANVAS_COLOURS, "font-sample-canvas") == 2,
                      "the sample line is not drawn")
        width, height = self.canvas_size()
        self.assertGreater(width, height)
        self.assertEqual(element("font-sample-notes").text,
                         "Sample line: 1 character of the text is not in the sheet (U+6E29): drawn as '?'")

        # Over a frame of the camera: the canvas takes the picture's size.
        with tempfile.TemporaryDirectory() as folder:
            frame = os.path.join(folder, "frame.png")
            with open(frame, "wb") as file:
                file.write(png_of_one_colour(80, 40, (0x20, 0x80, 0x40)))
            choose_file("font-sample-picture", frame)
            self.wait_for(lambda: self.canvas_size() == [80, 40], "the sample line is not drawn over the picture")
        click("font-sample-no-picture")
        self.wait_for(lambda: self.canvas_size() == [width, height], "the picture stays after No picture")

        # Emptied, the sample line goes.
        element("font-sample").send_keys(Keys.CONTROL, "a")
        element("font-sample").send_keys(Keys.BACKSPACE)
        self.wait_for(lambda: self.canvas_size() == [0, 0], "the sample line stays with the box empty")
        self.assertEqual(element("font-sample-notes").text, "")


def png_of_one_colour(width, height, rgb):
    """A PNG picture of width x height pixels, all of colour rgb."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class PageResponsiveTest(unittest.TestCase):
    # The CJK block from Unifont: 20,992 glyphs, seconds of work in the module.
    CHARS = "0x4E00-0x9FFF"

    def test_the_page_answers_while_a_large_sheet_is_made(self):
        driver = session.browser().driver
        expected = session.native().sheet([session.UNIFONT], 16, chars=self.CHARS, bits=1,
                                          config=session.read(session.SAMPLE_CONFIG))
        self.assertTrue(expected.ok, expected.messages)
        choose_file("config-file", session.SAMPLE_CONFIG)
        choose_font(session.UNIFONT)
        type_value("font-size", 16)
        type_value("font-text", "")
        type_value("font-chars", self.CHARS)
        type_value("font-bits", 1)
        driver.execute_script("document.getElementById('outputs').replaceChildren();")
        click("make-sheet")
        WebDriverWait(driver, 30, poll_frequency=0.05).until(
            lambda d: element("status").text == "Working…", "the page never showed Working… while the sheet was made")
        # While the module works, the page's timers tick and a box takes what is typed. A page
        # that held its thread would run neither before the status had changed.
        ticked = session.browser().run("""
            const done = arguments[arguments.length - 1];
            let ticks = 0;
            const tick = () => (++ticks < 5 ? setTimeout(tick, 20)
                                           : done(document.getElementById("status").textContent));
            setTimeout(tick, 20);
        """)
        self.assertEqual(ticked, "Working…", "the page's timers waited for the command")
        element("font-text").send_keys("typed meanwhile")
        self.assertEqual((element("font-text").get_attribute("value"), element("status").text),
                         ("typed meanwhile", "Working…"), "the box waited for the command")
        self.assertFalse(element("make-sheet").is_enabled(), "a second command could start meanwhile")

        WebDriverWait(driver, CUT_SECONDS, poll_frequency=0.2).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#outputs a[download$='.bmp' i]"),
            "make-sheet listed no .bmp")
        sheets = [data for name, data in output_links().items() if name.lower().endswith(".bmp")]
        self.assertEqual(sheets, [expected.files["sheet.bmp"]], "the sheet differs from cutimage-cli sheet's")
        type_value("font-text", "")


class PageInspectTest(unittest.TestCase):
    def test_inspect_then_decompress(self):
        made = session.native().cut(session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG),
                                    name="glyphs.bmp", bits=4, compress=True, **SAMPLE_GRID)
        compressed = made.files["glyphs000.bin"]
        expected = session.native().decompress(compressed, name="glyphs000.bin")
        self.assertTrue(expected.ok, expected.messages)
        with tempfile.TemporaryDirectory(prefix="cutimage-web-page-") as folder:
            path = os.path.join(folder, "glyphs000.bin")
            with open(path, "wb") as file:
                file.write(compressed)
            choose_file("config-file", session.SAMPLE_CONFIG)
            choose_file("bin-file", path)
            self.wait_for_inspect(session.native().inspect(compressed, name="glyphs000.bin"))
            session.browser().driver.execute_script("document.getElementById('outputs').replaceChildren();")
            click("decompress")
            WebDriverWait(session.browser().driver, CUT_SECONDS, poll_frequency=0.2).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, "#outputs a"), "decompress listed no files")
        assert_same_files(self, expected.files, output_links(), "the output links")
        # The text shown is now the decompressed file's.
        self.wait_for_inspect(session.native().inspect(expected.files["glyphs000.bin"], name="glyphs000.bin"))

    def wait_for_inspect(self, outcome):
        text = "\n".join(outcome.status + outcome.messages)
        try:
            WebDriverWait(session.browser().driver, 30, poll_frequency=0.2).until(
                lambda d: element("inspect-text").get_attribute("textContent").rstrip("\n") == text)
        except Exception:
            self.assertEqual(element("inspect-text").get_attribute("textContent").rstrip("\n"), text)


class OfflineTest(unittest.TestCase):
    ALLOWED_SOURCES = {"'self'", "'none'", "'unsafe-inline'", "'unsafe-eval'", "'wasm-unsafe-eval'", "data:", "blob:"}

    def test_the_page_declares_a_policy_without_other_origins(self):
        with urllib.request.urlopen(session.server().origin + "/") as response:
            page = response.read().decode("utf-8")
            policies = [response.headers.get("Content-Security-Policy")] if response.headers.get(
                "Content-Security-Policy") else []

        class Meta(HTMLParser):
            def handle_starttag(self, tag, attributes):
                attributes = dict(attributes)
                if tag == "meta" and (attributes.get("http-equiv") or "").lower() == "content-security-policy":
                    policies.append(attributes.get("content") or "")

        Meta().feed(page)
        self.assertTrue(policies, "index.html declares no Content-Security-Policy")
        for policy in policies:
            directives = {words[0].lower(): words[1:] for words in
                          (part.split() for part in policy.split(";")) if words}
            self.assertIn("default-src", directives, f"the policy {policy!r} leaves the kinds it does not name open")
            for name, sources in directives.items():
                if name.endswith("-src") or name in ("form-action", "base-uri", "frame-ancestors"):
                    others = [s for s in sources if s.lower() not in self.ALLOWED_SOURCES
                              and not re.fullmatch(r"'(nonce|sha256|sha384|sha512)-[^']+'", s)]
                    self.assertEqual(others, [], f"{name} of {policy!r} lets the page reach other origins")

        # The browser enforces it: a request elsewhere is refused before it leaves.
        refused = session.browser().run("""
            const done = arguments[arguments.length - 1];
            document.addEventListener("securitypolicyviolation", event => done(event.effectiveDirective), {once: true});
            fetch("http://192.0.2.1/probe").catch(() => {});
            setTimeout(() => done(null), 5000);
        """)
        self.assertIsNotNone(refused, "a fetch to another origin was not refused by the page's policy")

    def test_no_request_leaves_the_origin(self):
        browser, origin = session.browser(), session.server().origin
        browser.requests()  # drops what earlier tests asked for
        browser.open(origin + "/")
        choose_file("source-file", session.SAMPLE)
        choose_file("config-file", session.SAMPLE_CONFIG)
        expected = session.native().cut(session.read(session.SAMPLE), session.read(session.SAMPLE_CONFIG),
                                        name="glyphs.bmp", bits=1, compress=True, **SAMPLE_GRID)
        cut_on_page(SAMPLE_GRID, 1, True, expected.status[-1])
        browser.clear_downloads()
        click("download-zip")
        browser.wait_for_download("glyphs.zip")
        urls = browser.requests()
        urls += browser.driver.execute_script(
            "return performance.getEntriesByType('resource').map(entry => entry.name)")
        self.assertIn(origin + "/", urls)
        elsewhere = [url for url in urls if not url.startswith((origin + "/", "data:", "blob:"))]
        self.assertEqual(elsewhere, [], "the page asked for these outside its own origin")

    def test_the_page_works_offline_once_loaded(self):
        # A server of its own: once it is gone, only what the page kept can answer.
        server = SiteServer(session.server().site)
        browser = session.browser()
        try:
            browser.open(server.origin + "/")
            kept = browser.run("""
                const done = arguments[arguments.length - 1];
                navigator.serviceWorker.ready.then(() => done(true), () => done(false));
                setTimeout(() => done(false), 30000);
            """)
            self.assertTrue(kept, "the page's offline worker never became ready")
        finally:
            server.close()
        try:
            browser.open(server.origin + "/")
            expected = session.native().cut(session.read(session.SAMPLE), None, bits=1, **SAMPLE_GRID)
            answer = browser.call("cut", {"source": session.read(session.SAMPLE), "bits": 1, "split": True,
                                          **SAMPLE_GRID})
            self.assertEqual(answer["files"], expected.files)
        finally:
            browser.open(session.server().origin + "/")  # the page the other tests share


if __name__ == "__main__":
    unittest.main()
