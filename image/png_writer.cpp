#include "image/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/file_io.h"

namespace cutimage {
namespace {

constexpr int kBitDepth = 8;
constexpr uint64_t kRgbBytes = 3;
// Glyph pictures are large flat areas: the fastest level already compresses them
// well, and the higher ones cost several times the time.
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

// Every libpng call that may fail sits in this function, which holds no object
// with a destructor: a failure jumps back to its setjmp.
bool WriteRows(png_structp png, png_infop info, uint32_t width, uint32_t height, const PngRowSource& rows,
               png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_compression_level(png, kCompressionLevel);
  png_set_IHDR(png, info, width, height, kBitDepth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) {
    rows(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& path, uint64_t width, uint64_t height, const PngRowSource& rows,
                 std::string& error) {
  if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) {
    error = path + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels cannot be written as PNG (1 to " + std::to_string(kMaxPngSide) + " a side)";
    return false;
  }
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
  std::vector<png_byte> row(width * kRgbBytes);
  const bool written = WriteRows(png, info, uint32_t(width), uint32_t(height), rows, row.data());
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

}  // namespace cutimage
