#!/usr/bin/env python3
"""Runs the commands the README and the manual's pages show, so that none of them stops working unseen.

    tests/docs_commands_test.py CUTIMAGE_CLI

Every `sh` block of a page runs with bash (errexit, pipefail) in a scratch folder of that page's own, holding
a copy of samples/, in the page's order, so that a block may use what an earlier one made. `cutimage-cli`
and `scripts/run` there are the CUTIMAGE_CLI given. An `output` block that comes next after an `sh` block
(prose may lie between) is what the commands must print on standard output, exactly. Blocks of other
languages (`shell` among them: installs, windows, servers) are not run.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FENCE = re.compile(r"^( *)```(\S*)\s*$")  # a block may be indented under a list item


def fenced_blocks(text):
    """[(language, text, line)] of the page's fenced blocks, in order."""
    blocks, language, start, body, indent = [], None, 0, [], ""
    for number, line in enumerate(text.split("\n"), 1):
        match = FENCE.match(line)
        if language is None and match:
            indent, language, start, body = match.group(1), match.group(2), number, []
        elif language is not None and line.strip().startswith("```"):
            blocks.append((language, "\n".join(body) + "\n", start))
            language = None
        elif language is not None:
            body.append(line[len(indent):] if line.startswith(indent) else line)
    if language is not None:
        raise ValueError(f"the block at line {start} is never closed")
    return blocks


def commands_with_output(text):
    """[(commands, expected output or None, line)] of the page's sh blocks."""
    blocks = fenced_blocks(text)
    runs = []
    for index, (language, body, line) in enumerate(blocks):
        if language != "sh":
            continue
        following = blocks[index + 1] if index + 1 < len(blocks) else None
        expected = following[1] if following and following[0] == "output" else None
        runs.append((body, expected, line))
    return runs


def pages():
    docs = os.path.join(ROOT, "docs")
    return ["README.md"] + sorted(os.path.join("docs", name) for name in os.listdir(docs) if name.endswith(".md"))


class DocsCommandsTest(unittest.TestCase):
    cli = None

    def scratch_folder(self):
        folder = tempfile.mkdtemp(prefix="cutimage-docs-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(os.path.join(ROOT, "samples"), os.path.join(folder, "samples"),
                        ignore=shutil.ignore_patterns("flash.img", "Targlyphs.bmp", "glyphs[0-9]*"))
        tools = os.path.join(folder, ".tools")
        os.makedirs(tools)
        os.symlink(self.cli, os.path.join(tools, "cutimage-cli"))
        os.makedirs(os.path.join(folder, "scripts"))
        run = os.path.join(folder, "scripts", "run")
        with open(run, "w") as file:
            file.write(f'#!/bin/sh\nexec "{self.cli}" "$@"\n')
        os.chmod(run, 0o755)
        environment = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
        return folder, environment

    def test_every_command_runs_as_shown(self):
        ran = 0
        for page in pages():
            with open(os.path.join(ROOT, page), encoding="utf-8") as file:
                runs = commands_with_output(file.read())
            if not runs:
                continue
            folder, environment = self.scratch_folder()
            for commands, expected, line in runs:
                with self.subTest(page=page, line=line):
                    result = subprocess.run(["bash", "-euo", "pipefail", "-c", commands], cwd=folder, env=environment,
                                            capture_output=True, text=True, timeout=300)
                    self.assertEqual(result.returncode, 0, f"{page}:{line}: {commands}{result.stderr}")
                    if expected is not None:
                        self.assertEqual(result.stdout, expected, f"{page}:{line}: what the commands print")
                ran += 1
        # The pages show commands; a parser that found none would pass without running any.
        self.assertGreaterEqual(ran, 10, "the sh blocks found in the README and docs/")

    def test_blocks_are_read_as_written(self):
        page = ("Text\n```sh\necho a\n```\nprints\n```output\na\n```\n```shell\nsudo x\n```\n```sh\necho b\n```\n"
                "- item\n\n  ```sh\n  echo c\n  ```\n")
        self.assertEqual(commands_with_output(page),
                         [("echo a\n", "a\n", 2), ("echo b\n", None, 12), ("echo c\n", None, 17)])
        with self.assertRaises(ValueError):
            fenced_blocks("```sh\necho never closed\n")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    DocsCommandsTest.cli = os.path.abspath(sys.argv.pop(1))
    unittest.main()
