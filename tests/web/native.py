"""cutimage-cli run natively the way the web build runs it, and the comparison of the two.

Each run gets a fresh folder: the inputs under the names the web build gives them
(source.bmp, CutImage.ini in a folder of its own, sheet.bmp, source000.bin), and the
outputs are the files the command left beside them.
"""
import dataclasses
import os
import re
import shutil
import subprocess
import tempfile


@dataclasses.dataclass
class Outcome:
    ok: bool
    status: list
    files: dict  # file name -> bytes
    # Paths of the native run's own inputs and folders, which the web build names its own way.
    own_paths: list = dataclasses.field(default_factory=list)

    @staticmethod
    def of(result):
        """The web build's {ok, status, files}."""
        return Outcome(result["ok"], result["status"], result["files"])


def cut_arguments(width, height, cols, rows, offsetX=0, offsetY=0, bits=4, compress=False, split=True):
    arguments = ["--width", width, "--height", height, "--cols", cols, "--rows", rows,
                 "--offset-x", offsetX, "--offset-y", offsetY, "--bits", bits]
    arguments += ["--compress"] if compress else []
    arguments += ["--split" if split else "--no-split"]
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
        done = subprocess.run([self.cli] + arguments, cwd=cwd, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)  # one stream: the lines in the order printed
        text = done.stdout.decode("utf-8").replace(self.cli, "cutimage-cli")
        return done.returncode == 0, text.splitlines()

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
        ok, status = self._run(["cut", name] + cut_arguments(**numbers) + ["--config-dir", config_dir], work)
        return Outcome(ok, status, self._files(work, {name}), [config_dir, work + "/"])

    def sheet(self, fonts, size, chars=None, text=None, bits=None, cols=None, config=None):
        """cutimage-cli sheet sheet.bmp --font F ...; fonts are paths."""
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
        ok, status = self._run(arguments + ["--threads", "1"], out)
        return Outcome(ok, status, self._files(out, set()), own_paths)

    def inspect(self, data, name="source000.bin"):
        folder = self._folder()
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
        return self._run(["inspect", name], folder)[1]

    def decompress(self, data, name="source000.bin"):
        folder = self._folder()
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
        ok, status = self._run(["decompress", name], folder)
        return Outcome(ok, status, self._files(folder, set()), [folder + "/"])

    def clean(self):
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
        self.folders = []


def first_difference(a, b):
    for offset, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return offset
    return min(len(a), len(b))


def assert_same_files(test, expected, actual, what="files"):
    """The same file names, and each file the same bytes (the first differing byte named)."""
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


def assert_same_outcome(test, expected, actual):
    test.assertEqual(actual.ok, expected.ok, f"ok differs; the web build printed {actual.status}")
    assert_same_lines(test, expected.status, actual.status, expected.own_paths)
    assert_same_files(test, expected.files, actual.files)
