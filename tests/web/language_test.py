"""The page in the browser's language: Chinese for a browser in Chinese, English otherwise,
from one catalogue (web/site/texts.js) that has every text the page names in both.
The window's captions and what the commands answer read the same in every language."""
import os
import re
import unittest
from html.parser import HTMLParser

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import session
from site_browser import Browser

SITE_SOURCES = os.path.join(session.ROOT, "web", "site")

# The catalogue as the page has it.
CATALOGUE = """
const done = arguments[arguments.length - 1];
import("./texts.js").then(m => done({texts: m.TEXTS, language: m.language}), e => done({error: String(e)}));
"""

# Elements and what a Chinese page shows in them: (id, property, Chinese, English).
SHOWN = [
    ("cut-section", "h2", "切割字模图", "Cut a sheet"),
    ("make-sheet", "text", "生成字模图", "Make sheet"),
    ("cut-this-sheet", "text", "切割此字模图", "Cut this sheet"),
    ("tool-pencil", "text", "铅笔", "Pencil"),
    ("tool-pencil", "title", "铅笔 (P)", "Pencil (P)"),
    ("command-shift-left", "title", "左移一个像素 (Left)", "Shift left a pixel (Left)"),
    ("font-ink", "placeholder", "自动", "auto"),
    ("config-name", "text", "没有 CutImage.ini：使用默认调色板，图片以灰度显示。",
     "No CutImage.ini: the default palette, pictures in greys."),
    ("status", "text", "就绪。", "Ready."),
    ("answer-cancel", "text", "取消", "Cancel"),
]
# The window's captions, the same in every language.
CAPTIONS = [("cut", "CutImage"), ("decompress", "DeCompress")]
LABELS = ["FontWidth", "Col Num", "Offset X", "4Bits", "1Bit", "Compress"]


def read_property(driver, element_id, prop):
    element = driver.find_element(By.ID, element_id)
    if prop == "h2":
        return element.find_element(By.TAG_NAME, "h2").get_attribute("textContent")
    return element.get_attribute({"text": "textContent", "title": "title", "placeholder": "placeholder"}[prop])


class _NamedTexts(HTMLParser):
    """The keys index.html names (data-text, data-title, data-placeholder) with the English beside them."""

    def __init__(self):
        super().__init__()
        self.named = []  # (key, the English in the page or None for a text read from the element's content)
        self._open = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "data-title" in attrs:
            self.named.append((attrs["data-title"], attrs.get("title")))
        if "data-placeholder" in attrs:
            self.named.append((attrs["data-placeholder"], attrs.get("placeholder")))
        self._open.append([attrs.get("data-text"), ""])

    def handle_data(self, data):
        for entry in self._open:
            entry[1] += data

    def handle_endtag(self, tag):
        while self._open:
            key, content = self._open.pop()
            if key:
                self.named.append((key, " ".join(content.split())))
            if tag not in ("input", "meta", "link"):
                break


def _named_in_sources():
    """Every key the page's files name: in index.html with its English, and text("key") in the scripts."""
    parser = _NamedTexts()
    with open(os.path.join(SITE_SOURCES, "index.html"), encoding="utf-8") as file:
        parser.feed(file.read())
    keys = {key for key, _ in parser.named}
    for name in ("page.js", "sheet-editor.js"):
        with open(os.path.join(SITE_SOURCES, name), encoding="utf-8") as file:
            keys |= set(re.findall(r"\btext\(\"(\w+)\"", file.read()))
    return parser.named, keys


class PageLanguageTest(unittest.TestCase):

    def test_every_text_named_is_in_both_languages(self):
        browser = session.browser()
        catalogue = browser.run(CATALOGUE)
        self.assertNotIn("error", catalogue)
        english, chinese = catalogue["texts"]["en"], catalogue["texts"]["zh"]
        named, keys = _named_in_sources()
        self.assertGreater(len(keys), 40)
        self.assertEqual(sorted(keys - english.keys()), [], "named by the page, missing in English")
        self.assertEqual(sorted(keys - chinese.keys()), [], "named by the page, missing in Chinese")
        self.assertEqual(sorted(english.keys() ^ chinese.keys()), [], "in one language only")
        for key, text in english.items():
            with self.subTest(key=key):
                self.assertTrue(chinese[key].strip())
                self.assertEqual(sorted(re.findall(r"\{\w+\}", text)), sorted(re.findall(r"\{\w+\}", chinese[key])))
        # The English the page holds before the catalogue runs is the catalogue's.
        for key, text in named:
            if text is not None:
                with self.subTest(key=key):
                    self.assertEqual(text, english[key])

    def test_english_browser_gets_english(self):
        browser = session.browser()
        self.assertEqual(browser.run(CATALOGUE)["language"], "en")
        self.assertEqual(browser.driver.execute_script("return document.documentElement.lang"), "en")
        for element_id, prop, _, english in SHOWN:
            if element_id in ("config-name", "status", "answer-cancel"):
                continue  # what the tests before chose, did and asked
            with self.subTest(element=element_id, property=prop):
                self.assertEqual(read_property(browser.driver, element_id, prop), english)

    def test_chinese_browser_gets_chinese_and_the_window_s_captions(self):
        browser = Browser(language="zh-CN")
        try:
            browser.open(session.server().origin + "/")
            driver = browser.driver
            self.assertEqual(driver.execute_script("return navigator.language"), "zh-CN")
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "zh-CN")
            for element_id, prop, chinese, _ in SHOWN:
                with self.subTest(element=element_id, property=prop):
                    self.assertEqual(read_property(driver, element_id, prop), chinese)
            for element_id, caption in CAPTIONS:
                self.assertEqual(driver.find_element(By.ID, element_id).get_attribute("textContent"), caption)
            labels = driver.find_element(By.ID, "cut-section").get_attribute("textContent")
            for label in LABELS:
                self.assertIn(label, labels)
            # No text the catalogue translates is left in English on the page.
            english = browser.run(CATALOGUE)["texts"]["en"]
            shown = driver.execute_script(
                "return [...document.querySelectorAll('[data-text]')].map(e => [e.dataset.text, e.textContent])")
            for key, text in shown:
                with self.subTest(key=key):
                    self.assertNotEqual(text, english[key])
        finally:
            browser.close()


if __name__ == "__main__":
    unittest.main()
