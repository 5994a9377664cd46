/*
 * Tests the cut command and the deletion of old font files, each in its own temporary folder. The
 * fixture builds an 8 x 2 sheet, accepts it as the source and fills the window's boxes for two 4 x
 * 2 glyphs at 4 bits. Each test then cuts through RunCutImage and checks the payload of
 * sheet000.bin, the window's messages and status, and which files are left in the folder.
 */
#include "pipeline/cut_command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fontdata/font_header.h"
#include "pipeline/cut_state.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FakeWindow;
using testing::MakeBmp16;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// A sheet of 8 x 2 pixels whose colour table gives entry j the colour of
// configured entry 15 - j, so that Flag 1 turns every pixel p into 15 - p.
class CutCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCutState(state, window);
    state.StartDir = dir.path();
    for (int entry = 0; entry < kPaletteEntries; ++entry) {
      // Each configured entry gets a distinct colour, so an entry can be matched by its colour
      // alone.
      state.ConfiguredPalette.Set(entry, 16 * entry, 255 - entry, 7);
      reversed.Set(entry, 16 * (15 - entry), 255 - (15 - entry), 7);
    }
    // The pixel at column x is table index x + 1, so the indices run from 1 to 8.
    WriteSheet([](int x, int) { return static_cast<uint8_t>(x + 1); });
    ASSERT_TRUE(AcceptSourceImage(state, dir / "sheet.bmp"));
    // Two 4 x 2 glyphs side by side with no offset cover the 8 x 2 sheet exactly.
    const std::pair<int, const char*> boxes[] = {{control::kFontWidthBox, "4"}, {control::kFontHeightBox, "2"},
                                                 {control::kColNumBox, "2"},   {control::kRowNumBox, "1"},
                                                 {control::kOffsetXBox, "0"},  {control::kOffsetYBox, "0"}};
    for (const auto& [id, text] : boxes) window.SetText(id, text);
    window.SetChecked(control::k4BitsRadio, true);
  }

  void WriteSheet(uint8_t (*pixelAt)(int x, int y)) { WriteBytes(dir / "sheet.bmp", MakeBmp16(8, 2, pixelAt, reversed)); }
  void SetFlag(int flag) { WriteText(dir / "CutImage.ini", "[PALETTE]\nFlag=" + std::to_string(flag) + "\n"); }
  // The header is dropped, so tests compare only the pixel bytes of the first numbered file.
  Bytes Payload() {
    const Bytes file = ReadBytes(dir / "sheet000.bin");
    return Bytes(file.begin() + kFontHeaderSize, file.end());
  }

  TempDir dir;
  FakeWindow window;
  CutState state;
  Palette16 reversed;
};

TEST_F(CutCommand, ReadsTheFlagAndTheSourceAnewAtEveryCut) {
  SetFlag(0);
  ASSERT_TRUE(RunCutImage(state));
  // Glyph 0 covers columns 0 to 3, whose pixels are 1 2 3 4, giving 0x12 0x34 on each of its two
  // rows; glyph 1 covers columns 4 to 7, giving 0x56 0x78.
  EXPECT_EQ(Payload(), (Bytes{0x12, 0x34, 0x12, 0x34, 0x56, 0x78, 0x56, 0x78}));

  SetFlag(1);  // pixel p becomes 15 - p
  ASSERT_TRUE(RunCutImage(state));
  // For example 15 - 1 = 14 and 15 - 2 = 13, so the first byte 0x12 becomes 0xED.
  EXPECT_EQ(Payload(), (Bytes{0xED, 0xCB, 0xED, 0xCB, 0xA9, 0x87, 0xA9, 0x87}));

  // An edited sheet is cut as it is now, without being chosen again.
  WriteSheet([](int, int y) { return static_cast<uint8_t>(14 - y); });
  ASSERT_TRUE(RunCutImage(state));
  // Flag is still 1 here: row 0 of pixel 14 becomes 1 and row 1 of pixel 13 becomes 2.
  EXPECT_EQ(Payload(), (Bytes{0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x22, 0x22}));
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.status, "Cut ok");
}

TEST_F(CutCommand, ATargetThatCannotBeWrittenStopsTheCutBeforeAnyFontFile) {
  const Bytes oldTarget = {'o', 'l', 'd'};
  WriteBytes(dir / "Tarsheet.bmp", oldTarget);
  SetFileFaultHook([](FileStep step, const std::string& path) {
    return step == FileStep::Create && path.ends_with("Tarsheet.bmp") ? FaultAction::Fail : FaultAction::None;
  });
  // The target is created before any font file, so its failure leaves no numbered file or scratch
  // file behind.
  EXPECT_FALSE(RunCutImage(state));
  // The hook is cleared straight after the cut, so the reads below and later tests see real file
  // access.
  SetFileFaultHook(nullptr);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not write file " + dir / "Tarsheet.bmp" + ": cannot create it"});
  EXPECT_EQ(window.status, "Cut failed");
  EXPECT_EQ(ReadBytes(dir / "Tarsheet.bmp"), oldTarget);
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"Tarsheet.bmp", "sheet.bmp"}));
}

TEST(DeleteOldFontFiles, TakesOnlyThisSourcesNumberedFilesAndScratchFiles) {
  TempDir dir;
  for (const char* name : {"font000.bin", "font999.bin", "font000.c", "font2000.bin", "font12.bin", "fontabc.bin",
                           "font000.bin.cutimage-part", "font007.c.cutimage-part", "Tarfont.bmp.cutimage-part",
                           "Tarfont.bmp", "other000.bin.cutimage-part", "font000.cc.cutimage-part"}) {
    WriteText(dir / name, "x");
  }
  ASSERT_TRUE(DeleteOldFontFiles(dir / "font", dir / "Tarfont.bmp"));
  // Only three digits followed by .bin are removed, together with scratch files for .bin, .c or
  // the target; font000.c and font000.cc.cutimage-part stay.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"Tarfont.bmp", "font000.c", "font000.cc.cutimage-part",
                                                       "font12.bin", "font2000.bin", "fontabc.bin",
                                                       "other000.bin.cutimage-part"}));
}

// A bare name (the current folder) keeps to its folder too, as a source at the
// root ("/font") does: the files are looked for and deleted in the same place.
TEST(DeleteOldFontFiles, ABareNameMeansTheCurrentFolder) {
  TempDir dir;
  // The guard puts the working folder back when the test ends, since EnterDirectory changes it.
  testing::CurrentDirectoryGuard guard;
  ASSERT_TRUE(EnterDirectory(dir.path()));
  WriteText(dir / "font000.bin", "x");
  WriteText(dir / "font000.c", "x");
  ASSERT_TRUE(DeleteOldFontFiles("font", "Tarfont.bmp"));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"font000.c"});
}

}  // namespace
}  // namespace cutimage
