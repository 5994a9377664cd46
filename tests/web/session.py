"""The one site server, browser and native command line of a test run (set up by tests/web/run).

Loading the module is the slow part, so every test shares the browser and its page.
"""
import os
import shutil
import tempfile

from native import Native
from site_browser import Browser, SiteServer

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(ROOT, "samples", "glyphs.bmp")
SAMPLE_CONFIG = os.path.join(ROOT, "samples", "CutImage.ini")
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
UNIFONT = "/usr/share/fonts/opentype/unifont/unifont.otf"
GB16ST = "/usr/share/fonts/X11/misc/gb16st.pcf.gz"  # a 16 x 16 Song dot matrix in GB 2312

_scratch = tempfile.mkdtemp(prefix="cutimage-web-")
# A raw 16 x 16 dot-matrix font of the first 16 zones of GB 2312: any bytes of that size are one.
RAW_GB2312 = os.path.join(_scratch, "song16.bin")
with open(GB16ST, "rb") as _font, open(RAW_GB2312, "wb") as _raw:
    _raw.write(_font.read(16 * 94 * 32))

_site = _cli = None
_server = _browser = _native = None


def configure(site, cli):
    global _site, _cli
    _site, _cli = os.path.abspath(site), os.path.abspath(cli)


def server():
    global _server
    if _server is None:
        _server = SiteServer(_site)
    return _server


def browser():
    """The browser, its page loaded."""
    global _browser
    if _browser is None:
        _browser = Browser()
        _browser.open(server().origin + "/")
    return _browser


def native():
    global _native
    if _native is None:
        _native = Native(_cli)
    return _native


def read(path):
    with open(path, "rb") as file:
        return file.read()


def close():
    if _browser is not None:
        _browser.close()
    if _server is not None:
        _server.close()
    if _native is not None:
        _native.clean()
    shutil.rmtree(_scratch, ignore_errors=True)
