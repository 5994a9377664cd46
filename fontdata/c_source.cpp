#include "fontdata/c_source.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "fontdata/font_header.h"

namespace cutimage {
namespace {

constexpr size_t kEntriesPerLine = 16;
constexpr size_t kEntrySize = 5;  // "0xAB,"
constexpr size_t kLineSize = kEntriesPerLine * kEntrySize + 1;  // sixteen entries and LF
constexpr const char* kTextEnd = "};\r\n";
// The text is made in pieces of this size, so a file of any size needs no more memory.
constexpr size_t kPieceSize = 1 << 16;
// Every entry is stored as one 8-byte word, so the piece buffer ends in 3 spare bytes.
constexpr size_t kEntryWordSize = 8;
constexpr size_t kPieceSlack = kEntryWordSize - kEntrySize;

// "0x00," to "0xFF," in the first five bytes of an 8-byte word: one load and one
// store per entry, the word's last three bytes overwritten by what follows.
using EntryWords = std::array<uint64_t, 256>;

const EntryWords& Entries() {
  static const EntryWords table = [] {
    EntryWords words{};
    const char* digits = "0123456789ABCDEF";
    for (size_t value = 0; value < words.size(); ++value) {
      const char entry[kEntryWordSize] = {'0', 'x', digits[value >> 4], digits[value & 0x0F], ',', 0, 0, 0};
      std::memcpy(&words[value], entry, kEntryWordSize);
    }
    return words;
  }();
  return table;
}

// Writes count entries; out must have kPieceSlack bytes to spare after them.
char* PutEntries(char* out, const EntryWords& entries, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(out, &entries[bytes[i]], kEntryWordSize);
    out += kEntrySize;
  }
  return out;
}

// Hands the C text of file (at least the 16-byte header) to put in pieces of at
// most kPieceSize bytes; stops and returns false as soon as put does.
template <typename Put>
bool PutCSourceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber, Put&& put) {
  std::array<char, kPieceSize + kPieceSlack> piece;
  char* const end = piece.data() + kPieceSize;
  char* out = piece.data();
  auto makeRoom = [&](size_t size) {
    if (size_t(end - out) >= size) return true;
    const bool ok = put(piece.data(), size_t(out - piece.data()));
    out = piece.data();
    return ok;
  };

  const std::string head = CSourceHead(file, inSeries, fileNumber);
  std::memcpy(out, head.data(), head.size());  // the head is short: the piece is empty
  out += head.size();
  *out++ = '\n';
  const EntryWords& entries = Entries();
  const size_t commaEntries = file.size() - 1;
  const uint8_t* bytes = file.data();
  for (size_t line = 0; line < commaEntries / kEntriesPerLine; ++line) {
    if (!makeRoom(kLineSize)) return false;
    out = PutEntries(out, entries, bytes, kEntriesPerLine);
    *out++ = '\n';
    bytes += kEntriesPerLine;
  }
  const size_t lastLineEntries = commaEntries % kEntriesPerLine;
  if (!makeRoom(lastLineEntries * kEntrySize + kEntrySize - 1 + std::strlen(kTextEnd))) return false;
  out = PutEntries(out, entries, bytes, lastLineEntries);
  out = PutEntries(out, entries, &file.back(), 1) - 1;  // the last entry has no comma
  std::memcpy(out, kTextEnd, std::strlen(kTextEnd));
  out += std::strlen(kTextEnd);
  return put(piece.data(), size_t(out - piece.data()));
}

}  // namespace

std::string CSourceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  const std::optional<FontBinHeader> header = ParseFontHeader(file);
  if (!header) return {};
  const int width = header->glyphWidth;
  const int height = header->glyphHeight;
  // The shift takes the low five bits of the code; code 31 prints as a negative int.
  const auto bits = static_cast<int32_t>(uint32_t{1} << (header->bitsCode & 31));
  char head[96];
  if (inSeries) {
    std::snprintf(head, sizeof head, "unsigned char UserFont%dx%d_%d%d[]= {", width, height, bits, fileNumber);
  } else {
    std::snprintf(head, sizeof head, "unsigned char UserFont%dx%d_%d[]= {", width, height, bits);
  }
  return head;
}

std::string CSourceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  if (file.size() < kFontHeaderSize) return {};
  std::string text;
  text.reserve(CSourceHead(file, inSeries, fileNumber).size() + 1 + kEntrySize * file.size() +
               file.size() / kEntriesPerLine + std::strlen(kTextEnd));
  PutCSourceText(file, inSeries, fileNumber, [&text](const char* piece, size_t size) {
    text.append(piece, size);
    return true;
  });
  return text;
}

}  // namespace cutimage
