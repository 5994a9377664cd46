// Little-endian fields: a reading cursor that refuses to read past the end, and a
// writer that appends one field at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace cutimage {

// Reads fields least significant byte first. A read past the end returns zero, moves to the end
// and clears ok for good, so a parser can read a whole header and check ok once.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t remaining() const { return bytes_.size() - position_; }
  size_t position() const { return position_; }
  bool ok() const { return ok_; }  // false once a read went past the end

  uint8_t u8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t u32() { return static_cast<uint32_t>(Take(4)); }
  // The four bytes are read unsigned and then cast, so 0xFFFFFFFF gives -1.
  int32_t i32() { return static_cast<int32_t>(u32()); }
  void skip(size_t count) {
    // A skip past the end is treated like a failed read.
    if (count > remaining()) {
      ok_ = false;
      position_ = bytes_.size();
    } else {
      position_ += count;
    }
  }

 private:
  uint64_t Take(size_t size) {
    if (size > remaining()) {
      ok_ = false;
      position_ = bytes_.size();
      return 0;
    }
    uint64_t value = 0;
    // Byte i lands at bits 8i upward: bytes 0x34 0x12 give 0x1234 for u16.
    for (size_t i = 0; i < size; ++i) value |= uint64_t{bytes_[position_ + i]} << (8 * i);
    position_ += size;
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

// Appends to the caller's vector, which must outlive the writer; fields are never padded or
// aligned.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<uint8_t>& out) : out_(out) {}

  void u8(uint8_t value) { out_.push_back(value); }
  void u16(uint16_t value) {
    out_.push_back(static_cast<uint8_t>(value));
    out_.push_back(static_cast<uint8_t>(value >> 8));
  }
  void u32(uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void chars(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
  void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }

 private:
  std::vector<uint8_t>& out_;
};

}  // namespace cutimage
