#include "fontdata/c_source.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fontdata/font_header.h"
#include "platform/file_io.h"

namespace cutimage {
namespace {

constexpr size_t kEntriesPerLine = 16;
constexpr size_t kEntrySize = 5;  // "0xAB,"
constexpr size_t kLastEntrySize = 8;  // "0xAB};" CR LF
constexpr size_t kWidthOffset = 2;
constexpr size_t kHeightOffset = 3;
constexpr size_t kBitsCodeOffset = 9;
constexpr size_t kSeriesSuffixLength = 7;  // "000.bin"

using EntryTable = std::array<std::array<char, kEntrySize>, 256>;

// "0x00," to "0xFF,", so that the dump copies five bytes per entry.
const EntryTable& Entries() {
  static const EntryTable table = [] {
    EntryTable entries{};
    const char* digits = "0123456789ABCDEF";
    for (size_t value = 0; value < entries.size(); ++value) {
      entries[value] = {'0', 'x', digits[value >> 4], digits[value & 0x0F], ','};
    }
    return entries;
  }();
  return table;
}

char* PutEntries(char* out, const uint8_t* bytes, size_t count) {
  const EntryTable& entries = Entries();
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(out, entries[bytes[i]].data(), kEntrySize);
    out += kEntrySize;
  }
  return out;
}

}  // namespace

std::string CSourceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  if (file.size() <= kBitsCodeOffset) return {};
  const int width = file[kWidthOffset];
  const int height = file[kHeightOffset];
  // The shift takes the low five bits of the code; code 31 prints as a negative int.
  const auto bits = static_cast<int32_t>(uint32_t{1} << (file[kBitsCodeOffset] & 31));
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
  const std::string head = CSourceHead(file, inSeries, fileNumber);
  const size_t commaEntries = file.size() - 1;
  const size_t fullLines = commaEntries / kEntriesPerLine;
  std::string text(head.size() + 1 + kEntrySize * commaEntries + fullLines + kLastEntrySize, '\0');

  char* out = text.data();
  std::memcpy(out, head.data(), head.size());
  out += head.size();
  *out++ = '\n';
  const uint8_t* bytes = file.data();
  for (size_t line = 0; line < fullLines; ++line) {
    out = PutEntries(out, bytes, kEntriesPerLine);
    bytes += kEntriesPerLine;
    *out++ = '\n';
  }
  out = PutEntries(out, bytes, commaEntries % kEntriesPerLine);
  std::memcpy(out, Entries()[file.back()].data(), kEntrySize - 1);
  std::memcpy(out + kEntrySize - 1, "};\r\n", 4);
  return text;
}

std::string SeriesProbePath(const std::string& binPath) {
  const size_t keep = binPath.size() >= kSeriesSuffixLength ? binPath.size() - kSeriesSuffixLength : 0;
  return binPath.substr(0, keep) + "001.bin";
}

bool EmitCSource(Window& window, const std::string& binPath, const std::string& cPath, int32_t fileNumber) {
  const bool inSeries = FileExists(SeriesProbePath(binPath));
  std::vector<uint8_t> file;
  ReadStatus status = ReadWholeFile(binPath, file);
  if (status != ReadStatus::Ok) {
    ShowMessage(window, status == ReadStatus::CannotOpen ? std::string(kCanNotOpenBinFile) : binPath + ": read error");
    return false;
  }
  if (file.size() < kFontHeaderSize) {
    ShowMessage(window, binPath + ": shorter than the 16-byte font data header");
    return false;
  }
  const std::string text = CSourceText(file, inSeries, fileNumber);
  AtomicFileWriter writer(cPath);
  if (!writer.Open()) {
    ShowMessage(window, std::string(kCanNotOpenAscFile) + "\n" + writer.Error());
    return false;
  }
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    ShowMessage(window, writer.Error());
    return false;
  }
  return true;
}

}  // namespace cutimage
