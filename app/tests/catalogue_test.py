#!/usr/bin/env python3
"""The Chinese catalogue covers every text the windows translate.

Runs lupdate over the sources of both windows (app/, win32/) into a copy of the catalogue and fails on any
text left unfinished or empty (a text added or changed in the sources and not
translated), on an entry the sources no longer have, and on a translation that drops
or adds a %1 of its text.

Usage: catalogue_test.py LUPDATE SOURCE_DIR CATALOGUE.ts
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(path):
    """(context, source, translation element) of every entry."""
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message.findtext("source"), message.find("translation")


def problems(original, updated):
    found = []
    kept = {(context, source) for context, source, _ in messages(original)}
    current = set()
    for context, source, translation in messages(updated):
        current.add((context, source))
        where = f"{context}: {source!r}"
        kind = translation.get("type")
        text = translation.text or ""
        if kind in ("unfinished", "vanished", "obsolete") or not text.strip():
            found.append(f"{where} is not translated")
        elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            found.append(f"{where}: its translation {text!r} has other %-numbers")
    for context, source in sorted(kept - current):
        found.append(f"{context}: {source!r} is in the catalogue but no longer in the sources")
    return found


def main():
    lupdate, source_dir, catalogue = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    sources = sorted(str(path) for folder in ("app", "win32") for pattern in ("*.cpp", "*.h")
                     for path in (source_dir / folder).glob(pattern))
    with tempfile.TemporaryDirectory() as folder:
        updated = Path(folder) / catalogue.name
        shutil.copy(catalogue, updated)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", str(source_dir), *sources,
                        "-ts", str(updated)], check=True)
        found = problems(catalogue, updated)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} problems in {catalogue}; bring it up to date with: "
              "cmake --build build --target update_translations, then translate")
        return 1
    print(f"{sum(1 for _ in messages(catalogue))} texts, all translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
