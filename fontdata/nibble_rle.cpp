#include "fontdata/nibble_rle.h"

#include <cstring>

#include "fontdata/font_header.h"
#include "platform/file_io.h"

namespace cutimage {
namespace {

constexpr uint8_t kMaxRunLength = 15;

void PutSizeField(std::vector<uint8_t>& file, uint32_t size) {
  for (size_t i = 0; i < 4; ++i) file[kSizeFieldOffset + i] = static_cast<uint8_t>(size >> (8 * i));
}

// The header of the rewritten file: bytes 0 to 11 of the input with a new marker;
// the size field is filled in once the payload is known.
std::vector<uint8_t> RewrittenHeader(std::span<const uint8_t> file, uint8_t marker) {
  std::vector<uint8_t> out(file.begin(), file.begin() + kFontHeaderSize);
  out[kCompressedMarkerOffset] = marker;
  return out;
}

std::string HexByte(uint8_t value) {
  const char* digits = "0123456789ABCDEF";
  return {'0', 'x', digits[value >> 4], digits[value & 0x0F]};
}

// Sum of the run counts; refuses a run byte whose count is 0.
std::optional<uint64_t> CountNibbles(std::span<const uint8_t> runs, std::string& error) {
  uint64_t nibbles = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    uint8_t count = runs[i] >> 4;
    if (count == 0) {
      error = "run byte " + HexByte(runs[i]) + " at offset " + std::to_string(kFontHeaderSize + i) +
              " has a count of 0";
      return std::nullopt;
    }
    nibbles += count;
  }
  return nibbles;
}

// Reads the whole font data file, showing why when it cannot.
bool ReadFontFile(Window& window, const std::string& binPath, std::vector<uint8_t>& file) {
  ReadStatus status = ReadWholeFile(binPath, file);
  if (status == ReadStatus::CannotOpen) {
    ShowMessage(window, kCanNotOpenBinFile);
    return false;
  }
  if (status == ReadStatus::ReadError) {
    ShowMessage(window, binPath + ": read error");
    return false;
  }
  return true;
}

bool ReplaceFile(Window& window, const std::string& binPath, std::span<const uint8_t> content) {
  std::string error;
  if (WriteFileAtomically(binPath, content, error)) return true;
  ShowMessage(window, error);
  return false;
}

}  // namespace

std::vector<uint8_t> CompressFontBytes(std::span<const uint8_t> file) {
  if (file.size() < kFontHeaderSize) return {};
  std::span<const uint8_t> payload = file.subspan(kFontHeaderSize);
  std::vector<uint8_t> out = RewrittenHeader(file, kCompressedMarker);
  out.resize(kFontHeaderSize + 2 * payload.size());  // at worst one run per nibble
  uint8_t* next = out.data() + kFontHeaderSize;
  uint8_t value = 0;
  uint8_t count = 0;
  auto feed = [&](uint8_t nibble) {
    if (count != 0 && (nibble != value || count == kMaxRunLength)) {
      *next++ = static_cast<uint8_t>(count << 4 | value);
      count = 0;
    }
    value = nibble;
    ++count;
  };
  for (uint8_t byte : payload) {
    feed(byte >> 4);
    feed(byte & 0x0F);
  }
  if (count != 0) *next++ = static_cast<uint8_t>(count << 4 | value);
  size_t runBytes = static_cast<size_t>(next - (out.data() + kFontHeaderSize));
  out.resize(kFontHeaderSize + runBytes);
  PutSizeField(out, static_cast<uint32_t>(runBytes));
  return out;
}

std::optional<std::vector<uint8_t>> DecompressFontBytes(std::span<const uint8_t> file, std::string& error) {
  if (file.size() < kFontHeaderSize) {
    error = "shorter than the 16-byte font data header";
    return std::nullopt;
  }
  if (file[kCompressedMarkerOffset] != kCompressedMarker) {
    error = "not a compressed font data file";
    return std::nullopt;
  }
  std::span<const uint8_t> runs = file.subspan(kFontHeaderSize);
  std::optional<uint64_t> nibbles = CountNibbles(runs, error);
  if (!nibbles) return std::nullopt;
  const uint64_t decodedSize = *nibbles / 2;  // an unpaired last nibble is dropped
  if (decodedSize > UINT32_MAX) {
    error = "decompressed data too large for a font data file";
    return std::nullopt;
  }
  std::vector<uint8_t> out = RewrittenHeader(file, 0);
  out.resize(kFontHeaderSize + decodedSize);
  uint8_t* next = out.data() + kFontHeaderSize;
  bool pending = false;  // a high nibble waits for its low half
  uint8_t pendingValue = 0;
  for (uint8_t run : runs) {
    uint8_t count = run >> 4;
    uint8_t value = run & 0x0F;
    if (pending) {
      *next++ = static_cast<uint8_t>(pendingValue << 4 | value);
      --count;
    }
    std::memset(next, value * 0x11, count / 2);
    next += count / 2;
    pending = count % 2 != 0;
    pendingValue = value;
  }
  PutSizeField(out, static_cast<uint32_t>(decodedSize));
  return out;
}

bool CompressFontFile(Window& window, const std::string& binPath) {
  std::vector<uint8_t> file;
  if (!ReadFontFile(window, binPath, file)) return false;
  if (file.size() < kFontHeaderSize) {
    ShowMessage(window, binPath + ": shorter than the 16-byte font data header");
    return false;
  }
  return ReplaceFile(window, binPath, CompressFontBytes(file));
}

bool DecompressFontFile(Window& window, const std::string& binPath) {
  std::vector<uint8_t> file;
  if (!ReadFontFile(window, binPath, file)) return false;
  std::string error;
  std::optional<std::vector<uint8_t>> plain = DecompressFontBytes(file, error);
  if (!plain) {
    ShowMessage(window, binPath + ": " + error);
    return false;
  }
  return ReplaceFile(window, binPath, *plain);
}

}  // namespace cutimage
