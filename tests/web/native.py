"""cutimage-cli run natively the way the web build runs it, and the comparison of the two.

Each run gets a fresh folder: the inputs under the names the web build gives them
(source.bmp, CutImage.ini in a folder of its own, sheet.bmp, source000.bin), and the
outputs are the files the command left beside them.
"""
import dataclasses
import os
import re
import shlex
import shutil
import subprocess
import tempfile


@dataclasses.dataclass
class Outcome:
    ok: bool
    status: list    # the status lines: cutimage-cli's standard output
    messages: list  # the message boxes: its standard error
    files: dict     # file name -> bytes
    # Paths of the native run's own inputs and folders, which the web build names its own way.
    own_paths: list = dataclasses.field(default_factory=list)

    @staticmethod
    def of(result):
        """The web build's {ok, status, messages, warnings, files}: a cut, inspect or decompress warns
        of nothing, and says all it says in its status lines and message boxes (a box of several
        lines is as many lines on standard error)."""
        assert result["warnings"] == [], result["warnings"]
        lines = [line for box in result["messages"] for line in box.split("\n")]
        return Outcome(result["ok"], result["status"], lines, result["files"])


def cut_arguments(width, height, cols, rows, offsetX=0, offsetY=0, bits=4, compress=False, split=True):
    """split None: neither --split nor --no-split."""
    arguments = ["--width", width, "--height", height, "--cols", cols, "--rows", rows,
                 "--offset-x", offsetX, "--offset-y", offsetY, "--bits", bits]
    arguments += ["--compress"] if compress else []
    arguments += [] if split is None else ["--split" if split else "--no-split"]
    return [str(a) for a in arguments]


class Native:
    def __init__(self, cli):
        self.cli = os.path.realpath(cli)
        self.folders = []

    def _folder(self):
        folder = tempfile.mkdtemp(prefix="cutimage-web-native-")
        self.folders.append(folder)
        return folder

    def _run(self, arguments, cwd):
        """Whether it succeeded, and the lines of its standard output and of its standard error."""
        done = subprocess.run([self.cli] + arguments, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        lines = [stream.decode("utf-8").replace(self.cli, "cutimage-cli").splitlines()
                 for stream in (done.stdout, done.stderr)]
        return done.returncode == 0, lines[0], lines[1]

    @staticmethod
    def _config_dir(folder, config):
        """A folder with the given CutImage.ini, or an empty one (the default palette)."""
        path = os.path.join(folder, "config")
        os.mkdir(path)
        if config is not None:
            with open(os.path.join(path, "CutImage.ini"), "wb") as file:
                file.write(config)
        return path

    @staticmethod
    def _files(folder, inputs):
        files = {}
        for name in sorted(os.listdir(folder)):
            if name not in inputs:
                with open(os.path.join(folder, name), "rb") as file:
                    files[name] = file.read()
        return files

    def cut(self, source, config=None, name="source.bmp", **numbers):
        """cutimage-cli cut NAME ...: the outcome, the output files keyed by name."""
        folder = self._folder()
        config_dir = self._config_dir(folder, config)
        work = os.path.join(folder, "work")
        os.mkdir(work)
        with open(os.path.join(work, name), "wb") as file:
            file.write(source)
        ok, status, messages = self._run(["cut", name] + cut_arguments(**numbers) + ["--config-dir", config_dir], work)
        return Outcome(ok, status, messages, self._files(work, {name}), [config_dir, work + "/"])

    # The browser module's names of sheet's other options, and the command line's.
    SHEET_OPTIONS = {"ink": "--ink", "outline": "--outline", "outlineWidth": "--outline-width", "shadow": "--shadow",
                     "shadowOffset": "--shadow-offset", "encoding": "--encoding", "raw": "--raw",
                     "rawOrder": "--raw-order"}

    def sheet(self, fonts, size, chars=None, text=None, bits=None, cols=None, config=None, **options):
        """cutimage-cli sheet sheet.bmp --font F ...; fonts are paths, options named as the browser
        module names them. Its status lines are the report and, last, the command line that cuts the
        sheet; its messages the warnings, then a refusal."""
        folder = self._folder()
        out = os.path.join(folder, "out")
        os.mkdir(out)
        arguments = ["sheet", "sheet.bmp"]
        own_paths = list(fonts) + [out + "/"]
        for font in fonts:
            arguments += ["--font", font]
        arguments += ["--size", str(size)]
        if chars is not None:
            arguments += ["--chars", chars]
        if text is not None:
            path = os.path.join(folder, "text.txt")
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            arguments += ["--chars-file", path]
            own_paths.append(path)
        if bits is not None:
            arguments += ["--bits", str(bits)]
        if cols is not None:
            arguments += ["--cols", str(cols)]
        if config is not None:
            own_paths.append(self._config_dir(folder, config))
            arguments += ["--config-dir", own_paths[-1]]
        for name, value in options.items():
            arguments += [self.SHEET_OPTIONS[name], str(value)]
        ok, status, messages = self._run(arguments + ["--threads", "1"], out)
        return Outcome(ok, status, messages, self._files(out, set()), own_paths)

    # The browser module's names of place's options, and the command line's.
    PLACE_OPTIONS = {"cell": "--cell", "char": "--char", "alphaThreshold": "--alpha-threshold",
                     "threshold": "--threshold", "dither": "--dither", "cellSize": "--cell-size", "cols": "--cols",
                     "bits": "--bits"}

    def place(self, sheet=None, maps=None, pictures=(), list=None, config=None, scaling=None, invert=False,
              over=False, **options):
        """cutimage-cli place sheet.bmp [PICTURE... | --list list.txt]: pictures [{name, bytes}] written
        beside the sheet (and its maps, name -> bytes); without a list each is named on the command line.
        The files: the sheet and its map as written, none when refused."""
        folder = self._folder()
        work = os.path.join(folder, "work")
        os.mkdir(work)
        inputs = dict(maps or {})
        if sheet is not None:
            inputs["sheet.bmp"] = sheet
        for picture in pictures:
            inputs[picture["name"]] = picture["bytes"]
        if list is not None:
            inputs["list.txt"] = list.encode("utf-8")
        for name, data in inputs.items():
            with open(os.path.join(work, name), "wb") as file:
                file.write(data)
        arguments = ["place", "sheet.bmp"]
        arguments += ["--list", "list.txt"] if list is not None else [p["name"] for p in pictures]
        arguments += ["--" + scaling] if scaling else []
        arguments += ["--invert"] if invert else []
        arguments += ["--over"] if over else []
        for name, value in options.items():
            arguments += [self.PLACE_OPTIONS[name], str(value)]
        config_dir = self._config_dir(folder, config)
        ok, status, messages = self._run(arguments + ["--config-dir", config_dir], work)
        outputs = ("sheet.bmp", "sheet.txt", "sheet_map.c", "sheet_map.h")
        files = {}
        if ok:
            files = {name: data for name, data in self._files(work, set()).items() if name in outputs}
        return Outcome(ok, status, messages, files, [config_dir, work + "/"])

    def inspect(self, data, name="source000.bin"):
        folder = self._folder()
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
        ok, status, messages = self._run(["inspect", name], folder)
        return Outcome(ok, status, messages, {}, [folder + "/"])

    def decompress(self, data, name="source000.bin"):
        folder = self._folder()
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
        ok, status, messages = self._run(["decompress", name], folder)
        return Outcome(ok, status, messages, self._files(folder, set()), [folder + "/"])

    def clean(self):
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
        self.folders = []


def first_difference(a, b):
    for offset, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return offset
    return min(len(a), len(b))


def assert_same_files(test, expected, actual, what="files", none_expected=False):
    """The same file names, and each file the same bytes (the first differing byte named). Unless
    none_expected, the native run must have written files: two runs that fail alike do not pass."""
    if not none_expected:
        test.assertTrue(expected, f"{what}: the native run wrote no file to compare")
    test.assertEqual(sorted(actual), sorted(expected), f"{what}: the file names differ")
    for name, data in expected.items():
        if actual[name] != data:
            offset = first_difference(data, actual[name])
            test.fail(f"{what}: {name} differs from byte {offset} on ({len(actual[name])} bytes, "
                      f"natively {len(data)}): {actual[name][offset:offset + 16].hex(' ')} instead of "
                      f"{data[offset:offset + 16].hex(' ')}")


def assert_same_lines(test, expected, actual, own_paths=(), what="status lines"):
    """The same lines; a path of the native run's own files (a font, a folder) may be any path."""
    patterns = []
    for line in expected:
        pattern = re.escape(line)
        for path in sorted(own_paths, key=len, reverse=True):  # a file's path before its folder's
            pattern = pattern.replace(re.escape(path), r"\S*")
        patterns.append(pattern)
    matched = len(actual) == len(expected) and all(re.fullmatch(p, line) for p, line in zip(patterns, actual))
    if not matched:
        test.assertEqual(actual, expected, f"{what} differ (paths of the native run's own files may differ)")


def assert_same_outcome(test, expected, actual, ok=True):
    """The web build's outcome is the native one, which succeeded (or, ok False, was refused):
    two runs that fail alike do not pass as the same success."""
    test.assertEqual(expected.ok, ok, f"the native run's ok; it said {expected.status + expected.messages}")
    test.assertEqual(actual.ok, expected.ok, f"ok differs; the web build said {actual.status + actual.messages}")
    assert_same_lines(test, expected.status, actual.status, expected.own_paths)
    assert_same_lines(test, expected.messages, actual.messages, expected.own_paths, what="messages")
    assert_same_files(test, expected.files, actual.files, none_expected=True)


def cut_line_values(line):
    """The grid and bit depth of the cut command line that cutimage-cli sheet prints, as the page's
    boxes take them: {width, height, cols, rows, offsetX, offsetY, bits}."""
    words = shlex.split(line)  # cutimage-cli cut sheet.bmp --width W ...
    options = dict(zip(words[3::2], words[4::2]))
    return {name: int(options["--" + option]) for name, option in
            [("width", "width"), ("height", "height"), ("cols", "cols"), ("rows", "rows"),
             ("offsetX", "offset-x"), ("offsetY", "offset-y"), ("bits", "bits")]}
