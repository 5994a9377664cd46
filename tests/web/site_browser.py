"""The web build in a real browser: a local server for its site and one headless Chromium.

Bytes travel between Python and the page as base64: Python's bytes become {"$bytes": BASE64}
on the way in, and the page's Uint8Arrays come back the same way.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve  # noqa: E402  (the server of scripts/run web)

# The machine's network is closed: without the background-networking flags Chromium
# keeps trying to reach its own services.
CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage", "--window-size=1280,1024",
]
MODULE_LOAD_SECONDS = 180  # the module compiles on a busy 2-core machine
CALL_SECONDS = 600         # the benchmark's cuts of 65,536 glyphs, several in one call


class _Handler(serve.SiteHandler):
    """The site's server, which also serves the server's extra_files (the benchmark's sheet)."""

    def translate_path(self, path):
        extra = self.server.extra_files.get(path.split("?", 1)[0])
        return extra if extra else super().translate_path(path)


class SiteServer:
    """Serves SITE on 127.0.0.1 on a free port; extra_files maps more URL paths to files."""

    def __init__(self, site, extra_files=None):
        self.site = site
        handler = functools.partial(_Handler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.extra_files = dict(extra_files or {})
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# Runs window.cutimage[method](...args) and hands back {result} or {error}.
_CALL_SCRIPT = """
const [method, args, done] = arguments;
const toBytes = text => Uint8Array.from(atob(text), c => c.charCodeAt(0));
const toBase64 = bytes => {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)  // apply() takes a limited number of arguments
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
const map = (value, leaf) => {
  const mapped = leaf(value);
  if (mapped !== undefined) return mapped;
  if (Array.isArray(value)) return value.map(v => map(v, leaf));
  if (value && typeof value === "object")
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, map(v, leaf)]));
  return value;
};
const decode = v => v && typeof v === "object" && "$bytes" in v ? toBytes(v.$bytes) : undefined;
const encode = v => v instanceof Uint8Array ? {$bytes: toBase64(v)} : undefined;
Promise.resolve(window.cutimage)
  .then(api => api[method](...map(args, decode)))
  .then(result => done({result: map(result, encode)}),
        error => done({error: String(error && error.stack || error)}));
"""


def to_page(value):
    """Python values with bytes, as the page's call script expects them."""
    if isinstance(value, (bytes, bytearray)):
        return {"$bytes": base64.b64encode(value).decode("ascii")}
    if isinstance(value, (list, tuple)):
        return [to_page(v) for v in value]
    if isinstance(value, dict):
        return {k: to_page(v) for k, v in value.items() if v is not None}  # absent, not null
    return value


def from_page(value):
    if isinstance(value, dict):
        if set(value) == {"$bytes"}:
            return base64.b64decode(value["$bytes"])
        return {k: from_page(v) for k, v in value.items()}
    if isinstance(value, list):
        return [from_page(v) for v in value]
    return value


class Browser:
    """One headless Chromium with a fresh profile and a download folder of its own."""

    def __init__(self, language=None):
        """language: the browser's, as --lang gives it (e.g. "zh-CN"); Chromium's own otherwise."""
        self.profile = tempfile.mkdtemp(prefix="cutimage-web-profile-")
        self.downloads = tempfile.mkdtemp(prefix="cutimage-web-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}"] + ([f"--lang={language}"] if language else []):
            options.add_argument(flag)
        prefs = {"download.default_directory": self.downloads, "download.prompt_for_download": False}
        if language:
            prefs["intl.accept_languages"] = language  # what navigator.language reads in headless mode
        options.add_experimental_option("prefs", prefs)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(CALL_SECONDS)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})

    def open(self, url):
        """Loads the page and waits until its module has loaded."""
        self.driver.get(url)
        try:
            WebDriverWait(self.driver, MODULE_LOAD_SECONDS, poll_frequency=0.2).until(
                lambda d: d.execute_script("return document.body && document.body.dataset.ready") == "yes")
        except Exception:
            raise AssertionError(f"{url} did not set document.body.dataset.ready to \"yes\" in "
                                 f"{MODULE_LOAD_SECONDS} s; the console said:\n" + self.console()) from None

    def console(self):
        return "\n".join(entry["message"] for entry in self.driver.get_log("browser")) or "(nothing)"

    def call(self, method, *args):
        """window.cutimage[method](*args), bytes in and out."""
        answer = self.driver.execute_async_script(_CALL_SCRIPT, method, to_page(list(args)))
        if "error" in answer:
            raise AssertionError(f"cutimage.{method} threw: {answer['error']}")
        return from_page(answer["result"])

    def run(self, script, *args):
        """An async script: its last argument is the callback."""
        return self.driver.execute_async_script(script, *args)

    def requests(self):
        """The URLs the page asked for since the last call (from Chromium's performance log)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
            elif message["method"] == "Network.webSocketCreated":
                urls.append(message["params"]["url"])
        return urls

    def wait_for_download(self, name, seconds=60):
        """The bytes of downloads/NAME once Chromium has finished writing it."""
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            partial = [f for f in os.listdir(self.downloads) if f.endswith(".crdownload")]
            if os.path.exists(path) and not partial:
                with open(path, "rb") as file:
                    return file.read()
            time.sleep(0.1)
        raise AssertionError(f"no download {name} in {seconds} s; the folder holds "
                             f"{sorted(os.listdir(self.downloads))}")

    def clear_downloads(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)
