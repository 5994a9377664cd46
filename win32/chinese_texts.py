#!/usr/bin/env python3
"""Writes CutImage.exe's Chinese texts as a C++ table, from the window's catalogue.

  win32/chinese_texts.py CATALOGUE.ts OUTPUT.cpp

Takes the catalogue's context "CutImage.exe": each finished translation, sorted by its
English (bytes, as strcmp compares them) for a binary search. A text left unfinished
stays out, and CutImage.exe shows it in English.
"""
import sys
import xml.etree.ElementTree as ET

CONTEXT = "CutImage.exe"


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def main():
    catalogue, output = sys.argv[1], sys.argv[2]
    pairs = {}
    for context in ET.parse(catalogue).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") in ("unfinished", "vanished", "obsolete") or not (translation.text or "").strip():
                continue
            pairs[message.findtext("source")] = translation.text
    if not pairs:
        sys.exit(f"{catalogue} has no finished text in the context {CONTEXT}")
    lines = [f"    {{{literal(english)}, {literal(pairs[english])}}},"
             for english in sorted(pairs, key=lambda text: text.encode("utf-8"))]
    text = ("// CutImage.exe's Chinese texts, written by win32/chinese_texts.py from the catalogue.\n"
            '#include "win32/chinese_texts.h"\n\n'
            "namespace cutimage::win32 {\n\n"
            "const TextPair kChineseTexts[] = {\n" + "\n".join(lines) + "\n};\n"
            f"const size_t kChineseTextCount = {len(pairs)};\n\n"
            "}  // namespace cutimage::win32\n")
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
