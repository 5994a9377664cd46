#include "image/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/file_io.h"

namespace cutimage {
namespace {

constexpr size_t kMaxColoursAtBitDepth[] = {2, 4, 16, 256};  // at 1, 2, 4 and 8 bits a pixel
// No filter: on these pictures it compresses best and fastest of all (Up, the
// adaptive choice, and a run-length strategy were measured).
constexpr int kRowFilters = PNG_FILTER_NONE;
// Pictures of glyphs are flat areas and rows repeated: the fastest level already
// compresses them well, and the higher ones cost several times the time.
constexpr int kCompressionLevel = 1;

// What libpng's callbacks reach: the file being written and the first failure.
struct PngSink {
  AtomicFileWriter* file = nullptr;
  std::string path;
  std::string error;  // the whole message
};

void WriteData(png_structp png, png_bytep data, png_size_t size) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (!sink->file->Write(data, size)) {
    sink->error = sink->file->Error();
    png_error(png, "write failed");
  }
}

void FlushData(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  if (sink->error.empty()) sink->error = sink->path + ": " + message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The fewest bits a pixel that number every colour.
int BitDepthFor(size_t colours) {
  int bitDepth = 1;
  for (size_t most : kMaxColoursAtBitDepth) {
    if (colours <= most) break;
    bitDepth *= 2;
  }
  return bitDepth;
}

// Packs a byte a pixel into bitDepth bits a pixel, the leftmost pixel in the high bits.
void PackRow(const uint8_t* numbers, size_t width, int bitDepth, uint8_t* packed) {
  if (bitDepth == 8) {
    std::memcpy(packed, numbers, width);
    return;
  }
  const unsigned perByte = 8u / unsigned(bitDepth);
  for (size_t x = 0; x < width; x += perByte) {
    unsigned byte = 0;
    for (unsigned k = 0; k < perByte; ++k) {
      byte = byte << bitDepth | (x + k < width ? numbers[x + k] : 0u);
    }
    *packed++ = uint8_t(byte);
  }
}

// The rows the source gives, packed; a row equal to the one before (each glyph
// line repeats scale times) is not packed again.
struct RowBuffers {
  std::vector<uint8_t> numbers, previous, packed;
};

// Every libpng call that may fail sits in this function, which holds no object
// with a destructor: a failure jumps back to its setjmp.
bool WriteRows(png_structp png, png_infop info, uint32_t width, uint32_t height, const png_color* palette,
               int paletteSize, const PngRowSource& rows, RowBuffers& buffers) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int bitDepth = BitDepthFor(size_t(paletteSize));
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilters);
  png_set_IHDR(png, info, width, height, bitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, paletteSize);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) {
    rows(y, buffers.numbers.data());
    if (y == 0 || buffers.numbers != buffers.previous) {
      PackRow(buffers.numbers.data(), width, bitDepth, buffers.packed.data());
      buffers.previous.swap(buffers.numbers);
    }
    png_write_row(png, buffers.packed.data());
  }
  png_write_end(png, info);
  return true;
}

bool WriteRgbaRows(png_structp png, png_infop info, const RgbaPicture& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + size_t(y) * picture.width * 4);
  }
  png_write_end(png, info);
  return true;
}

// Runs write over a libpng writer into path, written beside it and renamed into place.
template <typename WriteFunction>
bool WritePngFile(const std::string& path, std::string& error, const WriteFunction& write) {
  AtomicFileWriter file(path);
  if (!file.Open()) {
    error = file.Error();
    return false;
  }
  PngSink sink;
  sink.file = &file;
  sink.path = path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": no memory for the PNG writer";
    return false;
  }
  png_set_write_fn(png, &sink, WriteData, FlushData);
  const bool written = write(png, info);
  png_destroy_write_struct(&png, &info);
  if (!written) {
    error = sink.error;
    return false;
  }
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}

}  // namespace

bool WritePalettePng(const std::string& path, uint64_t width, uint64_t height, std::span<const RgbColour> colours,
                     const PngRowSource& rows, std::string& error) {
  if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) {
    error = path + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels cannot be written as PNG (1 to " + std::to_string(kMaxPngSide) + " a side)";
    return false;
  }
  if (colours.empty() || colours.size() > kMaxPngPaletteEntries) {
    error = path + ": a PNG palette holds 1 to 256 colours, not " + std::to_string(colours.size());
    return false;
  }
  std::vector<png_color> palette;
  for (const RgbColour& colour : colours) palette.push_back({colour[0], colour[1], colour[2]});
  RowBuffers buffers;
  buffers.numbers.resize(width);
  buffers.previous.resize(width);
  buffers.packed.resize((width * BitDepthFor(colours.size()) + 7) / 8);
  return WritePngFile(path, error, [&](png_structp png, png_infop info) {
    return WriteRows(png, info, uint32_t(width), uint32_t(height), palette.data(), int(palette.size()), rows,
                     buffers);
  });
}

bool WriteRgbaPng(const std::string& path, const RgbaPicture& picture, std::string& error) {
  return WritePngFile(path, error, [&](png_structp png, png_infop info) { return WriteRgbaRows(png, info, picture); });
}

}  // namespace cutimage
