/*
 * Tests the preview of a source picture. GridOverPicture turns a cut request and a picture size
 * into a PreviewGrid that counts all cells and the ranges of columns and rows lying wholly inside
 * the picture. SourcePreview holds a decoded 16-colour picture and takes a grid through SetGrid.
 * Draw then writes one byte per display pixel for a zoom and a rectangle: either a picture code or
 * one of the preview's marker numbers. Frame turns a whole draw into text, so that expected
 * displays can be written as strings.
 */
#include "pipeline/preview/source_preview.h"

#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::BmpSuiteDir;
using testing::MakeBmp16;
using testing::ReadBytes;

// Fills only the grid and the offset of a CutRequest; every other field keeps its default.
CutRequest Request(int32_t width, int32_t height, int32_t cols, int32_t rows, int32_t offsetX, int32_t offsetY) {
  CutRequest request;
  request.Grid = {width, height, cols, rows};
  request.OffsetX = offsetX;
  request.OffsetY = offsetY;
  return request;
}

// On a decode failure the test is marked failed and an empty image comes back, so the test can go
// on and report more.
Bmp16Image Decode(std::vector<uint8_t> file) {
  Result<Bmp16Image> image = DecodeBmp16(std::move(file), "sheet.bmp");
  EXPECT_TRUE(image) << image.error();
  return image ? std::move(*image) : Bmp16Image{};
}

// A view's whole display as text, a line a display row: the picture's codes as
// digits, '+' a grid line, '#' a line of a cell leaving the picture, '%' the
// part of such a cell outside the picture, '.' the display beyond the picture.
std::string Frame(const SourcePreview& view, Zoom zoom) {
  // Width and Height at a zoom give the whole display, which can be larger than the picture when
  // cells leave it.
  const int32_t width = int32_t(view.Width(zoom));
  const int32_t height = int32_t(view.Height(zoom));
  std::vector<uint8_t> numbers(size_t(width) * height);
  // The stride equals the width, so the rows of the buffer lie back to back.
  view.Draw(zoom, {0, 0, width, height}, numbers.data(), size_t(width));
  std::string text;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t number = numbers[size_t(y) * width + x];
      switch (number) {
        case SourcePreview::kGridNumber: text += '+'; break;
        case SourcePreview::kLeavingNumber: text += '#'; break;
        case SourcePreview::kLeavingFillNumber: text += '%'; break;
        case SourcePreview::kOutsideNumber: text += '.'; break;
        // Any other number is a picture code; its low nibble picks the digit, so codes 10 to 15
        // show as A to F.
        default: text += "0123456789ABCDEF"[number & 0x0F];
      }
    }
    text += '\n';
  }
  return text;
}

TEST(PreviewGrid, CellsInsideAndLeavingThePicture) {
  struct Case {
    const char* what;
    CutRequest request;
    // Half-open ranges of the grid columns and rows that lie wholly inside a 256 x 96 picture.
    int64_t columnsBegin, columnsEnd, rowsBegin, rowsEnd;
    // Cells is cols times rows, taken in 64 bits; inside is the product of the two range lengths.
    // For example, at offset 2 the sixteenth column spans 242 to 258, past 256, which leaves 15 x
    // 6 = 90 cells inside.
    uint64_t cells, inside;
  } cases[] = {
      {"the sample sheet's grid", Request(16, 16, 16, 6, 0, 0), 0, 16, 0, 6, 96, 96},
      {"a row too many", Request(16, 16, 16, 7, 0, 0), 0, 16, 0, 6, 112, 96},
      {"shifted right: the last column leaves", Request(16, 16, 16, 6, 2, 0), 0, 15, 0, 6, 96, 90},
      {"a negative offset: the first column leaves", Request(16, 16, 4, 1, -4, 0), 1, 4, 0, 1, 4, 3},
      {"cells wider than the picture", Request(300, 16, 2, 1, 0, 0), 0, 0, 0, 1, 2, 0},
      {"below the picture", Request(16, 16, 1, 1, 0, 96), 0, 1, 0, 0, 1, 0},
      {"no product overflows", Request(255, 255, 2147483647, 2147483647, 0, 0), 0, 1, 0, 0,
       uint64_t{2147483647} * 2147483647, 0},
  };
  // With offset -4 the first column spans -4 to 12 and leaves, so the inside columns run from 1 to
  // 4. A cell 300 wide fits nowhere, so that range is empty at 0.
  for (const Case& c : cases) {
    const PreviewGrid grid = GridOverPicture(c.request, 256, 96);
    EXPECT_EQ(grid.InsideColumnsBegin, c.columnsBegin) << c.what;
    EXPECT_EQ(grid.InsideColumnsEnd, c.columnsEnd) << c.what;
    EXPECT_EQ(grid.InsideRowsBegin, c.rowsBegin) << c.what;
    EXPECT_EQ(grid.InsideRowsEnd, c.rowsEnd) << c.what;
    EXPECT_EQ(grid.CellCount(), c.cells) << c.what;
    EXPECT_EQ(grid.CellsInside(), c.inside) << c.what;
  }
  // The shifted grid's column 15 leaves on every row, while column 14 stays inside down to the
  // last row.
  const PreviewGrid shifted = GridOverPicture(Request(16, 16, 16, 6, 2, 0), 256, 96);
  EXPECT_TRUE(shifted.CellInside(14, 5));
  EXPECT_FALSE(shifted.CellInside(15, 0));
  // A zero cell width or a negative row count gives an empty grid.
  for (const CutRequest& none : {Request(0, 16, 16, 6, 0, 0), Request(16, 16, 16, -1, 0, 0)}) {
    EXPECT_TRUE(GridOverPicture(none, 256, 96).Empty());
  }
}

TEST(SourcePreview, DrawsThePictureAndTheGridWithItsLeavingCells) {
  // A 6 x 4 picture, code (x + 2y) mod 10; cells of 2 x 2, 3 x 3 of them from (1, 0):
  // the third column passes the right edge, the third row the bottom.
  SourcePreview view(Decode(MakeBmp16(6, 4, [](int x, int y) { return uint8_t((x + 2 * y) % 10); })));
  // The grid lines fall at x = 1, 3, 5, 7 and y = 0, 2, 4, 6, so the display grows to 8 x 7 to
  // hold the leaving cells.
  view.SetGrid(GridOverPicture(Request(2, 2, 3, 3, 1, 0), 6, 4));
  // Column 0 lies left of the grid and shows its codes. The grid lines are drawn over picture
  // pixels, and row 4 and below lie past the picture's bottom.
  EXPECT_EQ(Frame(view, {1, 1}),
            "0++++###\n"
            "2+4+6#%#\n"
            "4++++###\n"
            "6+8+0#%#\n"
            ".#######\n"
            ".#%#%#%#\n"
            ".#######\n");

  // At zoom 2 every pixel is 2 x 2 and the lines stay one display pixel wide.
  SourcePreview small(Decode(MakeBmp16(4, 2, [](int x, int y) { return uint8_t(x + y); })));
  // At zoom 2 the 4 x 2 picture fills 8 x 4 display pixels. Each line covers the first display
  // column or row of its cell, and one extra column and row hold the far lines, giving 9 x 5.
  small.SetGrid(GridOverPicture(Request(2, 2, 2, 1, 0, 0), 4, 2));
  EXPECT_EQ(Frame(small, {2, 1}),
            "+++++++++\n"
            "+011+233+\n"
            "+122+344+\n"
            "+122+344+\n"
            "+++++++++\n");
  // At zoom 1/2 every other pixel; lines closer than two pixels meet.
  EXPECT_EQ(Frame(small, {1, 2}),
            "+++\n"
            "+++\n");
  // With an empty grid no lines remain: zoom 1/2 shows the codes of pixels 0 and 2 of the top row.
  small.SetGrid(PreviewGrid{});
  EXPECT_EQ(Frame(small, {1, 2}), "02\n");
}

// Each part drawn with its own stride must equal that part of a whole draw, at zooms below, at and
// above one.
TEST(SourcePreview, AnyRectangleIsThatPartOfTheWholeDisplay) {
  SourcePreview view(Decode(MakeBmp16(37, 23, [](int x, int y) { return uint8_t((x * 7 + y * 3) % 16); })));
  view.SetGrid(GridOverPicture(Request(5, 4, 7, 6, 2, 1), 37, 23));  // the last row leaves
  for (Zoom zoom : {Zoom{1, 2}, Zoom{1, 1}, Zoom{3, 1}}) {
    // The five extra display pixels reach past the picture and the grid.
    const int32_t width = int32_t(view.Width(zoom)) + 5;  // and some display beyond it
    const int32_t height = int32_t(view.Height(zoom)) + 5;
    std::vector<uint8_t> whole(size_t(width) * height);
    view.Draw(zoom, {0, 0, width, height}, whole.data(), size_t(width));
    const ViewRect part{width / 3, height / 4, width / 2, height / 2};
    // A stride three bytes wider than the part, with the buffer prefilled with 0xEE, shows whether
    // Draw writes past the part's width.
    const size_t stride = size_t(part.Width) + 3;
    std::vector<uint8_t> numbers(stride * size_t(part.Height), 0xEE);
    view.Draw(zoom, part, numbers.data(), stride);
    for (int32_t y = 0; y < part.Height; ++y) {
      for (int32_t x = 0; x < part.Width; ++x) {
        ASSERT_EQ(numbers[size_t(y) * stride + size_t(x)],
                  whole[size_t(part.Y + y) * size_t(width) + size_t(part.X + x)])
            << "zoom " << zoom.In << "/" << zoom.Out << " at " << x << ", " << y;
      }
      EXPECT_EQ(numbers[size_t(y) * stride + size_t(part.Width)], 0xEE) << "nothing written past the width";
    }
  }
}

TEST(SourcePreview, TopDownRowsShowTheRightWayUp) {
  auto pixel = [](int x, int y) { return uint8_t(x + 4 * y); };
  const std::vector<uint8_t> bottomUp = MakeBmp16(4, 3, pixel);
  // The same rows stored in the opposite order, with a negative height.
  std::vector<uint8_t> topDown = MakeBmp16(4, 3, [&](int x, int y) { return pixel(x, 2 - y); });
  const int32_t negative = -3;
  // Offset 22 of a BMP file is biHeight: 14 bytes of file header plus 8 into the info header. A
  // negative value marks rows stored top first.
  std::memcpy(topDown.data() + 22, &negative, sizeof negative);  // biHeight
  EXPECT_EQ(Frame(SourcePreview(Decode(topDown)), {1, 1}), Frame(SourcePreview(Decode(bottomUp)), {1, 1}));
  // The top display row is picture row 0, with codes 0 to 3.
  EXPECT_EQ(Frame(SourcePreview(Decode(bottomUp)), {1, 1}), "0123\n4567\n89AB\n");
}

TEST(SourcePreview, ShowsARealBitmapInItsOwnColours) {
  // The BMP Suite's pal4.bmp against the suite's own rendering of it.
  const std::string path = BmpSuiteDir() + "/g/pal4.bmp";
  Result<Bmp16Image> picture = ReadSourcePicture(path);
  ASSERT_TRUE(picture) << picture.error();
  const SourcePreview view(std::move(*picture));
  int width = 0, height = 0, channels = 0;
  // Asking for 3 channels gives RGB bytes, three per pixel, rows top first, in the same order as
  // the drawn numbers.
  stbi_uc* png = stbi_load((BmpSuiteDir() + "/html/pal4.png").c_str(), &width, &height, &channels, 3);
  ASSERT_NE(png, nullptr) << stbi_failure_reason();
  ASSERT_EQ(view.Width({1, 1}), width);
  ASSERT_EQ(view.Height({1, 1}), height);
  std::vector<uint8_t> numbers(size_t(width) * height);
  view.Draw({1, 1}, {0, 0, width, height}, numbers.data(), size_t(width));
  const std::vector<PictureColour> colours = view.Colours();
  int mismatches = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    // Each drawn number indexes the preview's colours, and the result must equal the reference
    // pixel.
    if (colours[numbers[i]] != PictureColour{png[3 * i], png[3 * i + 1], png[3 * i + 2]}) ++mismatches;
  }
  stbi_image_free(png);
  EXPECT_EQ(mismatches, 0);
  // The picture's own colours differ, so no note is given.
  EXPECT_EQ(view.ColoursNote(), "");
  // The error joins the path, the failing step and the system's message.
  EXPECT_EQ(ReadSourcePicture(BmpSuiteDir() + "/g/missing.bmp").error(),
            BmpSuiteDir() + "/g/missing.bmp: cannot open the file: No such file or directory");
}

TEST(SourcePreview, APictureWhoseColoursAreAllOneIsDrawnInGreys) {
  // A sheet made with the default palette: grey 170 in every entry, ink invisible.
  Palette16 grey;
  for (int entry = 0; entry < kPaletteEntries; ++entry) grey.Set(entry, 170, 170, 170);
  // Copies the all-grey palette and makes one entry black.
  auto withBlack = [&grey](int entry) {
    Palette16 palette = grey;
    palette.Set(entry, 0, 0, 0);
    return palette;
  };
  struct Case {
    const char* name;
    Palette16 palette;
    bool greys;
  };
  // Its pixels use entries 0, 7 and 14.
  const Case cases[] = {{"all grey", grey, true},
                        {"an entry it does not use black", withBlack(15), true},
                        {"an entry it uses black", withBlack(7), false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // An odd width: the nibble after each row's last pixel is none of its pixels.
    const SourcePreview view(
        Decode(MakeBmp16(3, 2, [](int x, int y) { return uint8_t(y == 0 ? 14 : x * 7); }, test.palette)));
    const std::vector<PictureColour> colours = view.Colours();
    for (int code : {0, 7, 14}) {
      // When the used colours are all one, code c is drawn as grey c times 17, so 14 gives 238.
      // Otherwise the palette stands: entry 7 black, the others 170. A black unused entry leaves
      // the used colours all one.
      const uint8_t level = test.greys ? uint8_t(code * 17) : code == 7 ? 0 : 170;
      EXPECT_EQ(colours[code], (PictureColour{level, level, level})) << code;
    }
    EXPECT_EQ(view.ColoursNote(), test.greys ? "the colours its pixels use are all one: codes are drawn as greys "
                                               "from black (0) to white (15)"
                                             : "");
  }
}

TEST(SourcePreview, GridSummaryTellsWhatTheCutWillDo) {
  BmpInfoHeader sheet;
  sheet.biWidth = 256;
  sheet.biHeight = 96;
  struct Case {
    CutRequest request;
    const char* text;
  } cases[] = {
      {Request(16, 16, 16, 6, 0, 0), "16 x 6 cells of 16 x 16 pixels from 0, 0 over 256 x 96: all inside the picture"},
      {Request(16, 16, 16, 7, 0, 0),
       "16 x 7 cells of 16 x 16 pixels from 0, 0 over 256 x 96: 16 of 112 cells leave the picture. The cut "
       "refuses: Please input valid num:  (FontWidth * XNUM+OffsetX)<= 256,(FontHeight * YNUM+OffsetY)<=96"},
      {Request(16, 16, 8, 2, 3, 0),
       "8 x 2 cells of 16 x 16 pixels from 3, 0 over 256 x 96: all inside the picture. The cut refuses: Offset X "
       "must be multiple of 2"},
      {Request(0, 16, 16, 6, 0, 0),
       "No grid: FontWidth, FontHeight, Col Num and Row Num must be 1 or more. The cut refuses: Please input valid "
       "num: XNUM(>0)  YNUM>0  FontWidht>0,FontHeight>0"},
  };
  // The summary names the grid, offset and picture size, then either all inside or the count of
  // leaving cells, and, when the cut would refuse, the cut's own message after "The cut refuses:".
  for (const Case& c : cases) EXPECT_EQ(GridSummary(c.request, sheet), c.text);
}

}  // namespace
}  // namespace cutimage
