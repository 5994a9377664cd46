// The target bitmap as an independent reader sees it: Python's Pillow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <utility>

#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// Debian's interpreter first: python3-pil belongs to it, while the python3 first
// on the PATH may be another installation without Pillow.
std::string PythonWithPillow() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(python) + " -c 'import PIL.Image' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return "";
}

// Pillow's view of the file: "mode width height", the pixel indices top-down,
// then red, green and blue of the first 16 palette entries.
std::string PillowView(const std::string& python, const std::string& path) {
  const std::string command =
      python + " -c 'import sys; from PIL import Image\n"
      "image = Image.open(sys.argv[1]); image.load()\n"
      "print(image.mode, *image.size)\n"
      "print(*image.getdata())\n"
      "print(*image.getpalette()[:48])' '" +
      path + "' 2>&1";
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

// The view expected of a picture whose pixel (x, y) is pixelAt(x, y).
std::string ExpectedView(int width, int height, const std::function<int(int x, int y)>& pixelAt,
                         const Palette16& palette) {
  std::ostringstream out;
  out << "P " << width << ' ' << height << '\n';
  for (int i = 0; i < width * height; ++i) out << (i == 0 ? "" : " ") << pixelAt(i % width, i / width);
  out << '\n';
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    out << (entry == 0 ? "" : " ") << int{palette.Red(entry)} << ' ' << int{palette.Green(entry)} << ' '
        << int{palette.Blue(entry)};
  }
  out << '\n';
  return out.str();
}

TEST(TargetBitmap, OpensInPillowWithTheSameSizeAndPixels) {
  const std::string python = PythonWithPillow();
  ASSERT_FALSE(python.empty()) << "python3 with PIL (python3-pil) is not installed: run scripts/setup";
  TempDir dir;
  FakeWindow window;
  CutState state;
  ResetCutState(state, window);
  state.StartDir = dir.path();
  // Source entry j has the colour of configured entry 7j mod 16, so pixel p becomes 7p mod 16.
  Palette16 source;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    state.ConfiguredPalette.Set(entry, 16 * entry, 255 - 8 * entry, 100 + entry);
    const int configured = 7 * entry % 16;
    source.Set(entry, 16 * configured, 255 - 8 * configured, 100 + configured);
  }
  auto sourcePixel = [](int x, int y) { return (3 * x + 5 * y) % 16; };
  auto remapped = [&](int x, int y) { return 7 * sourcePixel(x, y) % 16; };
  WriteBytes(dir / "glyphs.bmp",
             testing::MakeBmp16(13, 7, [&](int x, int y) { return static_cast<uint8_t>(sourcePixel(x, y)); }, source));
  WriteText(dir / "CutImage.ini", "[PALETTE]\nFlag=1\n");
  ASSERT_TRUE(AcceptSourceImage(state, dir / "glyphs.bmp"));

  // Glyphs of 3 x 2 pixels, 3 per row, 2 rows, from pixel 2 of row 1: a picture of 9 x 4.
  const std::pair<int, const char*> boxes[] = {{control::kFontWidthBox, "3"}, {control::kFontHeightBox, "2"},
                                               {control::kColNumBox, "3"},   {control::kRowNumBox, "2"},
                                               {control::kOffsetXBox, "2"},  {control::kOffsetYBox, "1"}};
  for (const auto& [id, text] : boxes) window.SetText(id, text);
  window.SetChecked(control::k4BitsRadio, true);
  ASSERT_TRUE(RunCutImage(state));
  EXPECT_EQ(PillowView(python, dir / "Targlyphs.bmp"),
            ExpectedView(9, 4, [&](int x, int y) { return remapped(x + 2, y + 1); }, state.ConfiguredPalette));
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace cutimage
