/*
 * Checks whether files the program left behind are complete. FontFileProblem compares a font
 * file's header with its length, decoding a compressed file first. CSourceProblem checks the start
 * and end of emitted C text, and ScratchFilesIn lists leftover scratch files. Each check gives a
 * reason, or an empty string when the file passes.
 */
#include "tests/support/font_file_check.h"

#include <filesystem>
#include <optional>

#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "platform/file_io.h"

namespace cutimage::testing {

std::string FontFileProblem(const std::vector<uint8_t>& file) {
  std::optional<FontBinHeader> header = ParseFontHeader(file);
  if (!header) return "shorter than its header";
  std::vector<uint8_t> plain = file;
  if (header->compressedMarker == kCompressedMarker) {
    // A compressed file's size field must equal the number of run bytes after the header, not the
    // decoded length.
    if (header->sizeField != file.size() - kFontHeaderSize) return "the size field is not the run byte count";
    Result<std::vector<uint8_t>> decoded = DecompressFontBytes(file);
    if (!decoded) return "does not decode: " + decoded.error();
    plain = *decoded;
  } else if (header->compressedMarker != 0) {
    return "byte 8 is neither 0 nor 0x44";
  }
  if (header->bitsCode > 2) return "unknown bits code";
  // Bits code 0, 1 or 2 gives 1, 2 or 4 bits per pixel; the product of glyphs, rows and line
  // length is taken in 64 bits so it cannot wrap.
  const uint32_t bits = 1u << header->bitsCode;
  const uint64_t payload =
      uint64_t{header->glyphCount} * header->glyphHeight * LineLength(header->glyphWidth, bits);
  if (plain.size() - kFontHeaderSize != payload) {
    return "holds " + std::to_string(plain.size() - kFontHeaderSize) + " payload bytes, its header says " +
           std::to_string(payload);
  }
  return "";
}

std::string CSourceProblem(const std::string& text) {
  if (text.rfind("unsigned char ", 0) != 0) return "does not start with the array";
  // The emitter's lines end in CR LF, so text with bare LF ends fails here.
  if (!text.ends_with("};\r\n")) return "does not end with the array's end";
  return "";
}

std::vector<std::string> ScratchFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // directory_iterator throws if folder cannot be opened.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(kScratchSuffix)) names.push_back(name);
  }
  return names;
}

}  // namespace cutimage::testing
