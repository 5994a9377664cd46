// The place command on files the tests write: PNG, BMP and SVG pictures into the
// cells of new and existing sheets against the cells' expected pixels, the cells
// chosen (next free, by number, by character, from a list), the character map
// gaining the pictures' characters, reruns writing the same bytes, and refusals
// that name the picture and write nothing.
#include "pipeline/place_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "image/png_writer.h"
#include "image/svg_picture.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::ReadText;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

struct Rgba {
  uint8_t red, green, blue, alpha;
};
using PixelAt = std::function<Rgba(int x, int y)>;

// Builds the picture row by row, top to bottom, appending four bytes per pixel (red, green, blue,
// alpha) in the order `WriteRgbaPng` is handed them; a failed write fails the calling test with
// the writer's message.
void WritePng(const std::string& path, int width, int height, const PixelAt& at) {
  RgbaPicture picture;
  picture.width = uint32_t(width);
  picture.height = uint32_t(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba p = at(x, y);
      picture.pixels.insert(picture.pixels.end(), {p.red, p.green, p.blue, p.alpha});
    }
  }
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(path, picture, error)) << error;
}

// Little-endian, low byte first, as every multi-byte field of a BMP header is stored.
void Put16(std::vector<uint8_t>& bytes, uint32_t value) { bytes.insert(bytes.end(), {uint8_t(value), uint8_t(value >> 8)}); }
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// A bitmap file of bits 1, 8, 24 or 32 (32: with bit fields and an alpha mask),
// rows bottom-up; 1 and 8 bits take a grey colour table.
std::vector<uint8_t> MakeBmp(int bits, int width, int height, const PixelAt& at, uint32_t compression = 0) {
  // A colour table is written only at 1 and 8 bits, with 2 or 256 entries; 24 and 32 bits have
  // none.
  const int tableEntries = bits <= 8 ? 1 << bits : 0;
  // 32-bit files take the 108-byte header that carries the four channel masks; the others take the
  // 40-byte one.
  const uint32_t infoSize = bits == 32 ? 108 : 40;
  // Each row is padded to a multiple of four bytes. For example, width 6 at 24 bits is 144 bits,
  // and (144 + 31) / 32 * 4 gives 20 bytes.
  const uint32_t stride = (uint32_t(width) * bits + 31) / 32 * 4;
  // The pixel rows start after the 14-byte file header, the info header and 4 bytes per table
  // entry. For example, at 8 bits that is 14 + 40 + 1024.
  const uint32_t offset = 14 + infoSize + 4 * tableEntries;
  std::vector<uint8_t> bytes = {'B', 'M'};
  Put32(bytes, offset + stride * height);
  Put32(bytes, 0);
  Put32(bytes, offset);
  Put32(bytes, infoSize);
  Put32(bytes, uint32_t(width));
  Put32(bytes, uint32_t(height));
  Put16(bytes, 1);
  Put16(bytes, uint16_t(bits));
  // At 32 bits the compression field is forced to 3 (bit fields) so the masks below are read.
  // Otherwise the caller's value goes in unchanged, while the rows stay uncompressed; the RLE
  // refusal test relies on this.
  Put32(bytes, bits == 32 ? 3 : compression);
  // These are the five remaining 40-byte-header fields (image size, two resolutions, colours used,
  // colours important), all left zero.
  for (int i = 0; i < 5; ++i) Put32(bytes, 0);
  if (bits == 32) {
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(bytes, mask);
    // After the 40 bytes and 16 bytes of masks, the rest of the 108-byte header is zero-filled up
    // to where the pixels start.
    bytes.resize(14 + infoSize, 0);
  }
  for (int entry = 0; entry < tableEntries; ++entry) {
    // The table is an even grey ramp: at 1 bit the entries are 0 and 255, and at 8 bits entry i is
    // grey i. So an 8-bit pixel's index is also its grey level.
    const uint8_t grey = uint8_t(entry * 255 / (tableEntries - 1));
    bytes.insert(bytes.end(), {grey, grey, grey, 0});
  }
  // BMP rows go bottom-up, so the picture's last row is written first.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const Rgba p = at(x, y);
      // At 1 bit a pixel is set when its red exceeds 127, and the leftmost pixel takes the most
      // significant bit of each byte.
      if (bits == 1) row[size_t(x / 8)] |= uint8_t((p.red > 127 ? 1 : 0) << (7 - x % 8));
      // At 8 bits, red alone becomes the table index, which the grey table turns back into that
      // level.
      if (bits == 8) row[size_t(x)] = p.red;
      if (bits == 24) row[size_t(3 * x)] = p.blue, row[size_t(3 * x + 1)] = p.green, row[size_t(3 * x + 2)] = p.red;
      if (bits == 32) {
        row[size_t(4 * x)] = p.blue, row[size_t(4 * x + 1)] = p.green, row[size_t(4 * x + 2)] = p.red;
        row[size_t(4 * x + 3)] = p.alpha;
      }
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

// A PNG file of any colour type and depth, written byte by byte: its rows (each
// starting with filter byte 0) in one stored, uncompressed deflate block.
std::vector<uint8_t> MakePng(int width, int height, int colourType, int depth, const std::vector<uint8_t>& rows,
                             const std::vector<uint8_t>& palette = {}) {
  // This is the PNG chunk checksum (reflected CRC-32). `0u - (value & 1u)` is all ones when the
  // low bit is set, so the polynomial is XORed in only then.
  const auto crc = [](const std::vector<uint8_t>& bytes) {
    uint32_t value = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) {
      value ^= byte;
      for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
    }
    return ~value;
  };
  const auto big32 = [](std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
  };
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Each chunk is its big-endian length, then the type and data, then the CRC taken over the type
  // and data together but not the length.
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    big32(file, uint32_t(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    file.insert(file.end(), typed.begin(), typed.end());
    big32(file, crc(typed));
  };
  std::vector<uint8_t> header;
  big32(header, uint32_t(width));
  big32(header, uint32_t(height));
  // Compression, filter and interlace methods are all 0.
  header.insert(header.end(), {uint8_t(depth), uint8_t(colourType), 0, 0, 0});
  chunk("IHDR", header);
  if (!palette.empty()) chunk("PLTE", palette);
  // zlib: header, one final stored block (length, its complement), the rows, Adler-32.
  std::vector<uint8_t> z = {0x78, 0x01, 0x01, uint8_t(rows.size()), uint8_t(rows.size() >> 8),
                            uint8_t(~rows.size()), uint8_t(~rows.size() >> 8)};
  z.insert(z.end(), rows.begin(), rows.end());
  uint32_t a = 1, b = 0;
  // Adler-32 of the uncompressed rows, stored big-endian as `b` then `a`.
  for (uint8_t byte : rows) a = (a + byte) % 65521, b = (b + a) % 65521;
  big32(z, (b << 16) | a);
  chunk("IDAT", z);
  chunk("IEND", {});
  return file;
}

// A 6 x 6 white ring with a transparent middle, on transparent.
Rgba Ring(int x, int y) {
  // Only the outermost ring of the 6 x 6 pixels is opaque white.
  const bool edge = x == 0 || y == 0 || x == 5 || y == 5;
  return edge ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
}
// Black, with a white one-pixel line down column 2.
Rgba Line(int x, int) { return x == 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; }

// The cell at column cellX, row cellY of a sheet of 8 x 8 cells, a row a line.
std::string CellText(const testing::SheetPicture& sheet, int cell, int cellWidth = 8, int cellHeight = 8) {
  // Cells are numbered row by row. With 4 cells a row, cell 9 is column 1 of row 2, so its pixels
  // start at x 8, y 16.
  const int cols = sheet.width / cellWidth;
  std::string text;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      // Each pixel's code becomes one hexadecimal digit, so at 2 bits a cell reads as digits 0 to
      // 3.
      text += "0123456789ABCDEF"[sheet.At(cell % cols * cellWidth + x, cell / cols * cellHeight + y)];
    }
    text += '\n';
  }
  return text;
}

class Place : public ::testing::Test {
 protected:
  // Every test starts from a sheet `icons.bmp` in its own temporary folder, 8 x 8 cells and 2 bits
  // a pixel. So codes run 0 (black) to 3 (white).
  Place() {
    options.sheet = dir / "icons.bmp";
    options.cellSize = "8x8";
    options.bits = 2;
    options.configDir = dir.path();  // no palette: greys from black to white
  }
  // Places with the current options and fails the test on a refusal, but still returns the outcome
  // for further checks.
  PlaceOutcome Run() {
    PlaceOutcome outcome = PlacePictures(options);
    EXPECT_TRUE(outcome.ok()) << *outcome.problem;
    return outcome;
  }
  TempDir dir;
  PlaceOptions options;
};

// One picture to place into cell 0 of a fresh sheet. `scaling` empty means no scaling was asked
// for; `expected` is the cell as `CellText` prints it.
struct PictureCase {
  const char* what;
  const char* file;
  std::function<void(const std::string& path)> write;
  std::optional<PictureScaling> scaling;
  const char* expected;
};

TEST_F(Place, EachKindOfPictureGivesTheCellsPixels) {
  const std::string circle =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
      "<circle cx='8' cy='8' r='6' fill='#ffffff'/></svg>";
  const std::string strokedPath =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'>"
      "<path d='M1 1 L7 7 M1 7 L7 1' stroke='white' stroke-width='1' fill='none'/></svg>";
  const std::vector<PictureCase> cases = {
      {"a ring in a PNG with alpha, pixel for pixel, centred", "ring.png",
       [](const std::string& path) { WritePng(path, 6, 6, Ring); }, std::nullopt,
       "00000000\n"
       "03333330\n"
       "03000030\n"
       "03000030\n"
       "03000030\n"
       "03000030\n"
       "03333330\n"
       "00000000\n"},
      {"the ring stretched over the cell", "ring.png", [](const std::string& path) { WritePng(path, 6, 6, Ring); },
       PictureScaling::Stretch,
       "33333333\n"
       "33000033\n"  // a corner pixel covers more ring than middle
       "30000003\n"
       "30000003\n"
       "30000003\n"
       "30000003\n"
       "33000033\n"
       "33333333\n"},
      {"a one-pixel line in a 24-bit BMP shrunk by half: grey, still there", "line.bmp",
       [](const std::string& path) { WriteBytes(path, MakeBmp(24, 16, 16, [](int x, int y) { return Line(x - 2, y); })); },
       PictureScaling::Fit,
       "00200000\n"
       "00200000\n"
       "00200000\n"
       "00200000\n"
       "00200000\n"
       "00200000\n"
       "00200000\n"
       "00200000\n"},
      {"a 32-bit BMP with alpha: the ring", "ring32.bmp",
       [](const std::string& path) { WriteBytes(path, MakeBmp(32, 6, 6, Ring)); }, std::nullopt,
       "00000000\n"
       "03333330\n"
       "03000030\n"
       "03000030\n"
       "03000030\n"
       "03000030\n"
       "03333330\n"
       "00000000\n"},
      {"a 1-bit BMP", "line1.bmp", [](const std::string& path) { WriteBytes(path, MakeBmp(1, 8, 8, Line)); },
       std::nullopt,
       "00300000\n"
       "00300000\n"
       "00300000\n"
       "00300000\n"
       "00300000\n"
       "00300000\n"
       "00300000\n"
       "00300000\n"},
      {"an 8-bit BMP of greys", "ramp8.bmp",
       [](const std::string& path) {
         WriteBytes(path, MakeBmp(8, 8, 8, [](int x, int) { return Rgba{uint8_t(x * 36), 0, 0, 255}; }));
       },
       std::nullopt,
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"},
      {"a palette PNG at 2 bits a pixel, a transparent entry", "palette2.png",
       [](const std::string& path) {
         // Entries: white made transparent (tRNS gives entry 0 alpha 0), black, grey, white. Rows: 0 1 2 3 twice.
         std::vector<uint8_t> rows;
         // Each 8-pixel row at 2 bits is its filter byte 0 followed by two bytes of four pixels.
         for (int y = 0; y < 8; ++y) rows.insert(rows.end(), {0, 0x1B, 0x1B});
         std::vector<uint8_t> file = MakePng(8, 8, 3, 2, rows, {255, 255, 255, 0, 0, 0, 128, 128, 128, 255, 255, 255});
         // tRNS before IDAT: entry 0 transparent.
         const std::vector<uint8_t> trns = {0, 0, 0, 1, 't', 'R', 'N', 'S', 0, 0x40, 0xE6, 0xD8, 0x66};
         // Offset of the IDAT chunk: the 8-byte signature, then IHDR (4 length + 4 type + 13 data
         // + 4 CRC = 25), then PLTE (12 + 12 data = 24).
         const size_t idat = 8 + 25 + 24;  // signature, IHDR, PLTE
         file.insert(file.begin() + idat, trns.begin(), trns.end());
         WriteBytes(path, file);
       },
       std::nullopt,
       "00230023\n"
       "00230023\n"
       "00230023\n"
       "00230023\n"
       "00230023\n"
       "00230023\n"
       "00230023\n"
       "00230023\n"},
      {"a 16-bit grey PNG without a colour space: a ramp in sRGB, as an 8-bit one", "grey16.png",
       [](const std::string& path) {
         std::vector<uint8_t> rows;
         for (int y = 0; y < 8; ++y) {
           rows.push_back(0);
           // The high byte `x * 36` carries the level; the low byte only adds a fraction of a
           // step.
           for (int x = 0; x < 8; ++x) rows.insert(rows.end(), {uint8_t(x * 36), 0x80});
         }
         WriteBytes(path, MakePng(8, 8, 0, 16, rows));
       },
       std::nullopt,
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"
       "00112233\n"},
      {"an 8-bit grey PNG with alpha: the lower half transparent", "grey-alpha.png",
       [](const std::string& path) {
         std::vector<uint8_t> rows;
         for (int y = 0; y < 8; ++y) {
           rows.push_back(0);
           // Every pixel is white; rows 0 to 3 are opaque and rows 4 to 7 have alpha 40. The
           // expected cell shows those lower rows as 0, like the transparent ones.
           for (int x = 0; x < 8; ++x) rows.insert(rows.end(), {255, uint8_t(y < 4 ? 255 : 40)});
         }
         WriteBytes(path, MakePng(8, 8, 4, 8, rows));
       },
       std::nullopt,
       "33333333\n"
       "33333333\n"
       "33333333\n"
       "33333333\n"
       "00000000\n"
       "00000000\n"
       "00000000\n"
       "00000000\n"},
      {"an SVG circle fitted to the cell", "circle.svg", [&](const std::string& path) { WriteText(path, circle); },
       std::nullopt,
       "00000000\n"
       "00333300\n"
       "03333330\n"
       "03333330\n"
       "03333330\n"
       "03333330\n"
       "00333300\n"
       "00000000\n"},
      {"an SVG stroked path", "cross.svg", [&](const std::string& path) { WriteText(path, strokedPath); },
       std::nullopt,
       "00000000\n"
       "03000030\n"
       "00300300\n"
       "00033000\n"
       "00033000\n"
       "00300300\n"
       "03000030\n"
       "00000000\n"},
  };
  // Each case deletes the sheet first, so each picture goes into cell 0 of a newly made sheet, not
  // over the previous case's cell.
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / c.file;
    c.write(path);
    std::remove(options.sheet.c_str());
    options.pictures = {path};
    options.scaling = c.scaling;
    const PlaceOutcome outcome = PlacePictures(options);
#ifndef CUTIMAGE_WITH_SVG
    // A build without SVG support must refuse SVG pictures by name instead of drawing them; those
    // cases then stop here.
    if (std::string(c.file).ends_with(".svg")) {
      ASSERT_FALSE(outcome.ok());
      EXPECT_EQ(*outcome.problem, path + ": this build reads no SVG pictures (it was built without nanosvg)");
      continue;
    }
#endif
    ASSERT_TRUE(outcome.ok()) << *outcome.problem;
    EXPECT_EQ(CellText(testing::ReadSheet(options.sheet), 0), c.expected);
  }
}

TEST_F(Place, CellsComeNextFreeByNumberOrByCharacterAndTheMapGainsTheCharacters) {
  WritePng(dir / "ring.png", 6, 6, Ring);
  WritePng(dir / "line.png", 8, 8, Line);
  // A sheet of two glyphs in a row of four: A in cell 0, B in cell 1.
  options.cols = 4;
  // Two pictures with a character given take consecutive characters: U+0041 goes to cell 0 and
  // U+0042 to cell 1, as the map checked below shows.
  options.codePoint = "U+0041";
  options.pictures = {dir / "line.png", dir / "line.png"};
  Run();
  options.codePoint.clear();
  options.pictures = {dir / "ring.png"};
  PlaceOutcome outcome = Run();
  ASSERT_EQ(outcome.placed.size(), 1u);
  // With no character and no cell named, the picture takes the first cell after the last glyph.
  EXPECT_EQ(outcome.placed[0].cell, 2);  // after the last glyph
  EXPECT_FALSE(outcome.newSheet);

  // The list exercises a comment line, a blank line, a `CELL` line with a path relative to the
  // list's folder, and leading blanks plus trailing spaces and CR on the last line.
  WriteText(dir / "list.txt",
            "# the status icons\n"
            "U+E000 ring.png\n"
            "\n"
            "CELL 9 pictures/line.png\n"
            "  U+0041 line.png   \r\n");
  std::filesystem::create_directory(dir / "pictures");
  WritePng(dir / "pictures/line.png", 8, 8, Line);
  options.pictures.clear();
  options.list = dir / "list.txt";
  outcome = Run();
  ASSERT_EQ(outcome.placed.size(), 3u);
  EXPECT_EQ(outcome.placed[0].cell, 3);  // the next free cell, the ring in cell 2 counted
  EXPECT_TRUE(outcome.placed[0].addedToMap);
  // Cell 9 lies past the two rows of four cells, so the sheet grows a third row; the 32 x 24
  // pixels below follow from that.
  EXPECT_EQ(outcome.placed[1].cell, 9);  // a third row added
  // U+0041 is already in the map, so its picture replaces cell 0 instead of taking a new cell.
  EXPECT_EQ(outcome.placed[2].cell, 0);  // A keeps its cell
  EXPECT_FALSE(outcome.placed[2].addedToMap);
  EXPECT_EQ(outcome.layout.rows, 3);
  EXPECT_EQ(ReadText(dir / "icons.txt"),
            "# cutimage sheet: cell 8x8, 4 a row, 2 bits\n"
            "0 U+0041 8 2 0 1 8\n"
            "1 U+0042 8 2 0 1 8\n"
            "3 U+E000 8 1 1 6 6\n");
  EXPECT_NE(ReadText(dir / "icons_map.c").find("0xE000"), std::string::npos);
  const testing::SheetPicture sheet = testing::ReadSheet(options.sheet);
  EXPECT_EQ(sheet.width, 32);
  EXPECT_EQ(sheet.height, 24);
  // `pictures/line.png` is the same picture as `line.png`, and the ring of cell 3 is the one
  // already in cell 2, so the cells must match.
  EXPECT_EQ(CellText(sheet, 9), CellText(sheet, 0));
  EXPECT_EQ(CellText(sheet, 3), CellText(sheet, 2));

  // A rerun of the list writes the same bytes.
  const std::vector<std::vector<uint8_t>> before = {ReadBytes(dir / "icons.bmp"), ReadBytes(dir / "icons.txt"),
                                                    ReadBytes(dir / "icons_map.c"), ReadBytes(dir / "icons_map.h")};
  // On the rerun U+E000 is already mapped to cell 3, so it lands there again and the map is not
  // changed.
  outcome = Run();
  EXPECT_EQ(outcome.placed[0].cell, 3);
  EXPECT_FALSE(outcome.placed[0].addedToMap);
  const std::vector<std::vector<uint8_t>> after = {ReadBytes(dir / "icons.bmp"), ReadBytes(dir / "icons.txt"),
                                                   ReadBytes(dir / "icons_map.c"), ReadBytes(dir / "icons_map.h")};
  EXPECT_EQ(before, after);
}

TEST_F(Place, ACellIsReplacedWholeOrDrawnOver) {
  WritePng(dir / "ring.png", 6, 6, Ring);
  WritePng(dir / "line.png", 8, 8, Line);
  options.cell = 0;
  options.pictures = {dir / "line.png"};
  Run();
  options.pictures = {dir / "ring.png"};
  // With `over` set, the ring is drawn onto the line already in cell 0, and its transparent pixels
  // leave the line as it was.
  options.over = true;
  Run();
  EXPECT_EQ(CellText(testing::ReadSheet(options.sheet), 0),
            "00300000\n"
            "03333330\n"
            "03300030\n"  // the line shows through the ring's transparent middle
            "03300030\n"
            "03300030\n"
            "03300030\n"
            "03333330\n"
            "00300000\n");
  // Without `over`, the whole cell is replaced, so the line vanishes even where the ring is
  // transparent.
  options.over = false;
  Run();
  EXPECT_EQ(CellText(testing::ReadSheet(options.sheet), 0),
            "00000000\n"
            "03333330\n"
            "03000030\n"
            "03000030\n"
            "03000030\n"
            "03000030\n"
            "03333330\n"
            "00000000\n");
}

// A sheet saved top-down (a negative height, as some paint programs write it) keeps
// its rows in order when a picture goes into another cell.
TEST_F(Place, ATopDownSheetKeepsItsRowsInOrder) {
  WritePng(dir / "corner.png", 8, 8, [](int x, int y) {
    return x + y < 3 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
  });
  options.cell = 0;
  options.pictures = {dir / "corner.png"};
  Run();
  const std::string corner = CellText(testing::ReadSheet(options.sheet), 0);
  // In the first row, `x + y < 3` holds for x 0 to 2, giving three white pixels.
  ASSERT_EQ(corner.substr(0, 9), "33300000\n");

  std::vector<uint8_t> bytes = ReadBytes(options.sheet);
  // The sheet is one row of cells 8 pixels high. Pixel rows are taken to start at byte 118, and
  // each row's stride is the remaining bytes over 8.
  const size_t pixelsAt = 118, rows = 8, stride = (bytes.size() - pixelsAt) / rows;
  // Swapping row y with row 7 - y reverses the stored rows, turning the bottom-up file into
  // top-down order.
  for (size_t y = 0; y < rows / 2; ++y) {
    std::swap_ranges(bytes.begin() + ptrdiff_t(pixelsAt + y * stride), bytes.begin() + ptrdiff_t(pixelsAt + (y + 1) * stride),
                     bytes.begin() + ptrdiff_t(pixelsAt + (rows - 1 - y) * stride));
  }
  const uint32_t topDown = uint32_t(-int32_t(rows));
  // The height field sits at byte 22 (14-byte file header, 4-byte header size, 4-byte width). It
  // is rewritten as -8, little-endian.
  for (int i = 0; i < 4; ++i) bytes[22 + i] = uint8_t(topDown >> (8 * i));
  WriteBytes(options.sheet, bytes);

  options.cell = 1;
  Run();
  // After placing into cell 1, cell 0 must still read exactly as before; if the top-down rows were
  // taken bottom-up, it would come back flipped.
  EXPECT_EQ(CellText(testing::ReadSheet(options.sheet), 0), corner);
  EXPECT_EQ(CellText(testing::ReadSheet(options.sheet), 1), corner);
}

TEST_F(Place, RefusalsNameThePictureAndWriteNothing) {
  WritePng(dir / "big.png", 9, 4, Line);
  // Only the signature and the start of an IHDR chunk (length 13 and its type) are written, with
  // no data after them.
  WriteBytes(dir / "damaged.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  // The header claims RLE8 compression (1), but the rows are written raw.
  WriteBytes(dir / "rle.bmp", MakeBmp(8, 4, 4, Line, 1));
  WriteText(dir / "notes.txt", "hello");
  // The first line names a character but no picture.
  WriteText(dir / "bad.txt", "U+E000\n");
  // The `CELL` line has a non-number in its second field.
  WriteText(dir / "bad2.txt", "# fine\nCELL x ring.png\n");
  WritePng(dir / "ring.png", 6, 6, Ring);
  struct Refusal {
    std::function<void(PlaceOptions&)> set;
    std::string expected;
  };
  std::vector<Refusal> refusals = {
      {[&](PlaceOptions& o) { o.pictures = {dir / "big.png"}; },
       dir / "big.png: a picture of 9 x 4 pixels does not fit a cell of 8 x 8; shrink it with --fit or --stretch"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "damaged.png"}; },
       dir / "damaged.png: a damaged PNG picture (read beyond end of data)"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "rle.bmp"}; },
       dir / "rle.bmp: compressed pixels (RLE8) at 8 bits are not read; save the picture uncompressed"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "notes.txt"}; }, dir / "notes.txt: not a PNG, BMP or SVG picture"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "missing.png"}; },
       dir / "missing.png: cannot read the file: No such file or directory"},
      {[&](PlaceOptions& o) { o.list = dir / "bad.txt"; }, dir / "bad.txt: line 1: no picture named"},
      {[&](PlaceOptions& o) { o.list = dir / "bad2.txt"; },
       dir / "bad2.txt: line 2: CELL needs a cell number, not \"x\""},
      {[&](PlaceOptions& o) { o.pictures = {dir / "ring.png"}, o.codePoint = "U+E000,U+E001"; },
       "The character: \"U+E000,U+E001\" is not one character (write U+E000)"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "ring.png"}, o.cellSize.clear(); },
       dir / "icons.bmp does not exist: a new sheet needs its cell size (WIDTHxHEIGHT)"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "ring.png"}, o.cellSize = "8x300"; },
       "The cell size must be WIDTHxHEIGHT, each 1 to 255, not \"8x300\""},
      {[&](PlaceOptions& o) { o.pictures = {dir / "ring.png"}, o.sheet = dir / "made.bmp", o.bits = 4, o.gridGiven = true; },
       dir / "made.txt says the sheet has 16 cells a row at 2 bits, not 16 at 4"},
      {[&](PlaceOptions& o) { o.list = dir / "icons.txt"; },
       dir / "icons.txt is the sheet's character map, which this run rewrites; name the list or picture otherwise"},
      {[&](PlaceOptions&) {}, "No picture to place: name one or a list of them"},
  };
#ifdef CUTIMAGE_WITH_SVG
  // What an SVG picture would cost to draw is bounded before it is drawn.
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>";
  WriteText(dir / "wide.svg", svg + "<path d='M0 0 L1 1' stroke='white' stroke-width='10000'/></svg>");
  WriteText(dir / "dashes.svg", svg + "<path d='M0 0 L8 0' stroke='white' stroke-dasharray='0.00001'/></svg>");
  WriteText(dir / "mitre.svg",
            svg + "<path d='M0 0 L4 4 L8 0' stroke='white' stroke-width='2' stroke-miterlimit='10000'/></svg>");
  WriteText(dir / "far.svg", svg + "<rect x='5000' width='1' height='1' fill='white'/></svg>");
  std::string points = svg + "<path d='M0 0";
  for (int i = 0; i < 70000; ++i) points += " L1 1";
  WriteText(dir / "points.svg", points + "' fill='white'/></svg>");
  // The 61-byte opening tag, `<!--`, `-->` and `</svg>` add 74 bytes past `kMaxSvgBytes`, matching
  // 4194378 against 4194304 in the expected message.
  WriteText(dir / "large.svg", svg + "<!--" + std::string(kMaxSvgBytes, ' ') + "--></svg>");
  WriteText(dir / "empty.svg", svg + "</svg>");
  const std::vector<Refusal> svgRefusals = {
      {[&](PlaceOptions& o) { o.pictures = {dir / "wide.svg"}; },
       dir / "wide.svg: the SVG picture is not drawn: a stroke 10000 pixels wide"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "dashes.svg"}; },
       dir / "dashes.svg: the SVG picture is not drawn: a dashed stroke of more than 100000 dashes"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "mitre.svg"}; },
       dir / "mitre.svg: the SVG picture is not drawn: a stroke's corners reaching 20000 pixels"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "far.svg"}; },
       dir / "far.svg: the SVG picture is not drawn: a shape reaches 5001 pixels from the cell"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "points.svg"}; },
       dir / "points.svg: the SVG picture is not drawn: paths of more than 200000 points"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "large.svg"}; },
       dir / "large.svg: an SVG picture of 4194378 bytes is larger than this program draws (4194304 bytes)"},
      {[&](PlaceOptions& o) { o.pictures = {dir / "empty.svg"}; }, dir / "empty.svg: an SVG picture with nothing drawn"},
  };
  refusals.insert(refusals.end(), svgRefusals.begin(), svgRefusals.end());
#endif
  // `icons.txt` is where the map of `icons.bmp` would go, so naming it as the list must be refused
  // even though it reads as a valid list.
  WriteText(dir / "icons.txt", "U+E000 ring.png\n");
  // `made.bmp` is made at 2 bits with its own `made.txt`, so the later refusal that asks for 4
  // bits on a given grid has a recorded grid to disagree with.
  PlaceOptions made = options;  // a sheet of 2 bits
  made.sheet = dir / "made.bmp";
  made.pictures = {dir / "ring.png"};
  ASSERT_TRUE(PlacePictures(made).ok());
  // Each refusal starts from a fresh copy of the fixture's options. Every case except `made.bmp`
  // names `icons.bmp`, which must still not exist afterwards, showing that nothing was written.
  for (const Refusal& refusal : refusals) {
    PlaceOptions refused = options;
    refusal.set(refused);
    const PlaceOutcome outcome = PlacePictures(refused);
    ASSERT_FALSE(outcome.ok()) << refusal.expected;
    EXPECT_EQ(*outcome.problem, refusal.expected);
    EXPECT_FALSE(std::filesystem::exists(options.sheet)) << refusal.expected;
  }
}

// An icon placed as U+E000 of a font's sheet, cut, and drawn by render inline with
// the text: its cell pixel for pixel, the text after it as it is drawn alone.
TEST(PlaceAndRender, TheIconIsDrawnInlineWithTheText) {
  TempDir dir;
  WritePng(dir / "ring.png", 6, 6, Ring);
  // Runs the command-line program in the temporary folder, fails the test on a nonzero exit
  // (showing both streams), and returns what it printed.
  const auto run = [&](const std::vector<std::string>& args) {
    const testing::ProcessResult result = testing::RunCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    return result.out;
  };
  // Four characters, four cells a row, so the sheet has one row of glyphs, and the icon placed
  // next goes to cell 4, the first of a new second row.
  run({"sheet", "--font", testing::kDejaVuSans, "--size", "12", "--chars", "0x20,0x25,0x32,0x35", "--cols", "4",
       "menu.bmp"});
  const std::string placed = run({"place", "menu.bmp", "--char", "U+E000", "ring.png"});
  EXPECT_NE(placed.find("ring.png: cell 4, U+E000 (added to the map)\n"), std::string::npos) << placed;
  // Takes the printed command from its `cut` word to the end of the output, dropping the program's
  // path before it.
  const std::string cutLine = placed.substr(placed.rfind(" cut ") + 1);
  std::vector<std::string> cut;
  // Splits that command on blanks and newlines into arguments; the `end > at` test skips empty
  // words between doubled separators.
  for (size_t at = 0; at < cutLine.size();) {
    const size_t end = cutLine.find_first_of(" \n", at);
    if (end > at) cut.push_back(cutLine.substr(at, end - at));
    at = end == std::string::npos ? cutLine.size() : end + 1;
  }
  run(cut);
  run({"render", "menu.txt", "--text", "\xEE\x80\x80 25%", "inline.png"});
  run({"render", "menu.txt", "--text", " 25%", "text.png"});
  int width = 0, height = 0, textWidth = 0, textHeight = 0, channels = 0;
  // Both renders are loaded as one channel, so a pixel is a single grey byte and rows are `width`
  // bytes apart.
  unsigned char* drawn = stbi_load((dir / "inline.png").c_str(), &width, &height, &channels, 1);
  unsigned char* text = stbi_load((dir / "text.png").c_str(), &textWidth, &textHeight, &channels, 1);
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(text, nullptr);
  const testing::SheetPicture sheet = testing::ReadSheet(dir / "menu.bmp");
  // The sheet is now two rows of four cells, so its pixel size divided that way gives one cell.
  const int cellWidth = sheet.width / 4, cellHeight = sheet.height / 2;
  ASSERT_EQ(height, cellHeight);
  ASSERT_EQ(width, cellWidth + textWidth);  // the icon advances a cell
  std::string icon, expected;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      icon += drawn[y * width + x] != 0 ? '#' : '.';
      // Cell 4 is the first cell of the second row, so its pixels start at y `cellHeight`.
      expected += sheet.At(x, cellHeight + y) != 0 ? '#' : '.';
    }
    icon += '\n', expected += '\n';
  }
  EXPECT_EQ(icon, expected);
  EXPECT_NE(icon.find("######"), std::string::npos);  // the ring's top edge is there at all
  for (int y = 0; y < height; ++y) {
    // Past the icon's cell, each pixel of the inline render must equal the text rendered alone at
    // the same place.
    for (int x = 0; x < textWidth; ++x) ASSERT_EQ(drawn[y * width + cellWidth + x], text[y * textWidth + x]) << x << "," << y;
  }
  stbi_image_free(drawn);
  stbi_image_free(text);
}

// A font's sheet keeps its kerned pairs when icons are placed in it, but for the pairs
// of a glyph that a picture replaces.
TEST(PlaceAndRender, TheFontsKerningStaysButForAReplacedGlyph) {
  TempDir dir;
  WritePng(dir / "ring.png", 6, 6, Ring);
  const auto run = [&](const std::vector<std::string>& args) {
    const testing::ProcessResult result = testing::RunCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  };
  // Collects each map line that starts with `K `, newline included, in file order, so two
  // collections can be compared as strings.
  const auto kernedPairs = [&] {
    std::string pairs;
    const std::string text = ReadText(dir / "menu.txt");
    // Searching for `\nK ` skips a `K ` at the very start of the file, and `at + 1` steps past the
    // current match.
    for (size_t at = text.find("\nK "); at != std::string::npos; at = text.find("\nK ", at + 1)) {
      pairs += text.substr(at + 1, text.find('\n', at + 1) - at);
    }
    return pairs;
  };
  // Glyphs 0 to 3: A, T, V, o.
  run({"sheet", "--font", testing::kDejaVuSans, "--size", "20", "--chars", "0x41,0x54,0x56,0x6F", "menu.bmp"});
  const std::string pairs = kernedPairs();
  ASSERT_NE(pairs.find("K U+0041 U+0056 "), std::string::npos) << pairs;
  ASSERT_NE(pairs.find("K U+0054 U+006F "), std::string::npos) << pairs;

  run({"place", "menu.bmp", "--char", "U+E000", "ring.png"});
  EXPECT_EQ(kernedPairs(), pairs);
  EXPECT_NE(ReadText(dir / "menu_map.c").find("menu_map_kern_"), std::string::npos);  // a table of pairs

  // Placing a picture into cell 0 replaces glyph A, so every pair that names U+0041 must go while
  // the other pairs stay.
  run({"place", "menu.bmp", "--cell", "0", "ring.png"});  // A is a ring now
  const std::string left = kernedPairs();
  EXPECT_EQ(left.find("U+0041"), std::string::npos) << left;
  EXPECT_NE(left.find("K U+0054 U+006F "), std::string::npos) << left;
}

// The command line: what it printed, its exit statuses, a refusal on standard error.
TEST(PlaceCommandLine, PrintsWhereEachPictureWentOrWhyNot) {
  TempDir dir;
  WritePng(dir / "ring.png", 6, 6, Ring);
  WritePng(dir / "big.png", 9, 9, Ring);
  // One command line with its expected exit status and exact output streams.
  struct Run {
    std::vector<std::string> args;
    int exitCode;
    std::string out, err;
  };
  const std::vector<Run> runs = {
      {{"place", "icons.bmp", "--cell-size", "8x8", "--cell", "3", "ring.png"}, 0,
       "ring.png: cell 3\n"
       "icons.bmp (new): 16 cells of 8 x 8 pixels, 16 a row, 1 row (128 x 8 pixels, 1 bit)\n"
       "Character map: icons.txt, icons_map.c, icons_map.h\n"
       "cutimage-cli cut icons.bmp --width 8 --height 8 --cols 16 --rows 1 --offset-x 0 --offset-y 0 --bits 1\n",
       ""},
      {{"place", "icons.bmp", "big.png"}, 1, "",
       "big.png: a picture of 9 x 9 pixels does not fit a cell of 8 x 8; shrink it with --fit or --stretch\n"},
      {{"place", "icons.bmp", "--fit", "--stretch", "ring.png"}, 2, "", ""},
      {{"place", "icons.bmp", "--dither", "random", "ring.png"}, 2, "", ""},
  };
  for (const Run& run : runs) {
    std::string line;
    for (const std::string& word : run.args) line += " " + word;
    SCOPED_TRACE(line);
    testing::ProcessResult result = testing::RunCli(run.args, dir.path());
    EXPECT_EQ(result.exitCode, run.exitCode) << result.err;
    // Status 2 is a usage error (here, two scaling choices, or a dither choice it refuses), whose
    // wording is not checked.
    if (run.exitCode == 2) continue;  // a usage error: CLI11's own words
    const size_t cut = result.out.rfind(" cut icons.bmp ");
    // The printed cut command begins with the program's path as it was started, which differs from
    // one machine to another. It is replaced by a fixed name before comparing.
    if (cut != std::string::npos) {  // the program as it was started: cutimage-cli
      const size_t lineStart = result.out.rfind('\n', cut) + 1;
      result.out.replace(lineStart, cut - lineStart, "cutimage-cli");
    }
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, run.err);
  }
}

}  // namespace
}  // namespace cutimage
