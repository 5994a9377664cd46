// The commands as the page runs them: each calls the pipeline on files of the
// module's file system, named relative to the current folder, and returns what it
// did as a value for the page's script. Nothing is printed, and nothing is asked.
#pragma once

#include <emscripten/val.h>

namespace cutimage {

// CutImage on {source, configDir, width, height, cols, rows, offsetX, offsetY (the
// boxes' texts), bits (4, 2, 1), compress, split (the answer to "limited in 256 ?")}.
// Returns {ok, status, messages, warnings}: the status lines, message boxes and
// warnings, each an array of lines.
emscripten::val CutOnPage(const emscripten::val& options);

// DeCompress on {file, configDir}: the same outcome as a cut's.
emscripten::val DecompressOnPage(const emscripten::val& options);

// What inspect tells of the bytes of one font data file named name: the same
// outcome, status holding the summary one item a line, messages its damage.
emscripten::val InspectOnPage(const std::string& name, const emscripten::val& bytes);

// A sheet from {output, fonts (paths), size, chars, text, bits, cols, configDir,
// encoding, raw, rawOrder},
// chars, text, bits, cols and the encoding and raw options left out as undefined
// or null (raw: "WxH" of a raw dot-matrix file's glyphs). Returns the outcome
// above (status: the report's lines, messages: the refusal) and problem (the
// refusal's text, or null), report (what the sheet holds, empty when refused) and
// cut: {width, height, cols, rows, offsetX, offsetY, bits}, the numbers the boxes
// take to cut the sheet, or null when nothing was written.
emscripten::val SheetOnPage(const emscripten::val& options);

// Pictures into cells of a sheet from {sheet, pictures (paths), cell, char, list,
// scaling ("fit", "stretch", "none"), alphaThreshold, threshold, dither, invert,
// over, cellSize, cols, bits, configDir}, those but sheet, pictures and configDir
// left out as undefined or null as the command line leaves its options out. Returns
// the outcome above and problem (the refusal's text, or null), report (what place
// prints), placed ([{picture, cell, char (a code point, or null), addedToMap}]) and
// cut (as the sheet's, or null when nothing was written).
emscripten::val PlaceOnPage(const emscripten::val& options);
// The Font tab's sample line of a sheet from the options SheetOnPage takes (but
// output), in the palette of the CutImage.ini in configDir: {sample (the line of
// text), picture (a PNG picture it is drawn over, or null)} with them. Returns
// {picture: {width, height, pixels (RGBA rows)} or null, notes: what the sheet lacks
// of the text, or why no line is drawn}.
emscripten::val SampleLineOnPage(const emscripten::val& options);

}  // namespace cutimage
