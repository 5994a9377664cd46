/*
 * Checks how palette settings are read from CutImage.ini in a config folder. A palette is sixteen
 * 4-byte entries stored as blue, green, red and then 0, and the default entry is grey AA AA AA.
 * The tests cover the PALETTE section's COLORnn keys, its Flag value, whether the section is
 * present at all, and the grey ramp from black up to a chosen white entry. Each test writes its
 * own file into a fresh TempDir, so nothing carries over between tests.
 */
#include "image/palette.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::TempDir;
using testing::WriteText;

using Bytes = std::array<uint8_t, kPaletteBytes>;

TEST(PaletteConfig, MissingFileGivesSixteenGreyEntries) {
  TempDir dir;
  Bytes grey;
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = i % 4 == 3 ? 0x00 : 0xAA;  // AA AA AA 00 each
  EXPECT_EQ(LoadPaletteConfig(dir.path()).bytes, grey);
  EXPECT_EQ(ReadPaletteFlag(dir.path()), 0);
}

TEST(PaletteConfig, ColoursAreRedInTheLowByteAndBits24To31AreIgnored) {
  TempDir dir;
  // A colour is a decimal number with red in the low byte, green next and blue above it, stored
  // reversed in the entry: 1193046 is 0x123456 and is stored as 12 34 56. Bits 24 to 31 are
  // dropped, so -1 reads as white. Keys outside PALETTE are ignored, even ones after it, and any
  // entry not read stays grey.
  WriteText(dir / "CutImage.ini",
            "[Other]\r\n"
            "COLOR00=0\r\n"            // another section: not seen
            "[PALETTE]\r\n"
            "COLOR01=65280\r\n"        // green
            "COLOR02=16711680\r\n"     // blue
            "COLOR03=255\r\n"          // red
            "COLOR04=4278190335\r\n"   // 0xFF0000FF: red with bits 24 to 31 set
            "COLOR05=-1\r\n"           // 0xFFFFFFFF: white
            "COLOR06=16777216\r\n"     // 0x01000000: black
            "COLOR07=1193046\r\n"      // 0x123456: red 56, green 34, blue 12
            "color08=0\r\n"            // key names ignore case
            "COLOR09=grey\r\n"         // no number: the default
            "COLOR15=16777215\r\n"     // white
            "[DownLoad]\r\n"
            "COLOR10=0\r\n");
  const Bytes expected = {
      0xAA, 0xAA, 0xAA, 0x00,  // 00 default
      0x00, 0xFF, 0x00, 0x00,  // 01 blue, green, red, 0
      0xFF, 0x00, 0x00, 0x00,  // 02
      0x00, 0x00, 0xFF, 0x00,  // 03
      0x00, 0x00, 0xFF, 0x00,  // 04 same as 03
      0xFF, 0xFF, 0xFF, 0x00,  // 05
      0x00, 0x00, 0x00, 0x00,  // 06
      0x12, 0x34, 0x56, 0x00,  // 07
      0x00, 0x00, 0x00, 0x00,  // 08
      0xAA, 0xAA, 0xAA, 0x00,  // 09 default
      0xAA, 0xAA, 0xAA, 0x00,  // 10 only in DownLoad: default
      0xAA, 0xAA, 0xAA, 0x00,  // 11
      0xAA, 0xAA, 0xAA, 0x00,  // 12
      0xAA, 0xAA, 0xAA, 0x00,  // 13
      0xAA, 0xAA, 0xAA, 0x00,  // 14
      0xFF, 0xFF, 0xFF, 0x00,  // 15
  };
  EXPECT_EQ(LoadPaletteConfig(dir.path()).bytes, expected);
}

TEST(PaletteConfig, FlagDefaultsToZeroAndIsReadAnewEachTime) {
  TempDir dir;
  const std::string ini = dir / "CutImage.ini";
  // Each call reads the file again, so rewriting it between calls changes the answer. Section and
  // key names ignore case, and spaces around = are allowed.
  WriteText(ini, "[PALETTE]\nCOLOR00=0\n[Other]\nFlag=2\n");
  EXPECT_EQ(ReadPaletteFlag(dir.path()), 0);  // only section PALETTE counts
  WriteText(ini, "[PALETTE]\nFlag=2\n");
  EXPECT_EQ(ReadPaletteFlag(dir.path()), 2);
  WriteText(ini, "[palette]\nflag = 1\n");
  EXPECT_EQ(ReadPaletteFlag(dir.path()), 1);
}

TEST(PaletteConfig, OnlyAPaletteSectionCountsAsAConfiguredPalette) {
  struct Case {
    const char* ini;  // nullptr: no file
    bool configured;
  };
  const Case cases[] = {
      {nullptr, false},
      {"", false},
      {"[DownLoad]\nFile1=a.bin\n", false},
      {"; [PALETTE]\n# [PALETTE]\nCOLOR00=0\n", false},  // commented out
      {"[PALETTES]\nCOLOR00=0\n", false},
      {"[PALETTE]\n", true},                                 // no keys: still the user's section
      {"\xEF\xBB\xBF[palette]\r\nFlag=0\r\n", true},
      {"[DownLoad]\nAdd1=1\n  [ PALETTE ]  \n", true},
  };
  // The section's presence is what counts, with or without keys. A leading UTF-8 byte order mark,
  // indentation and spaces inside the brackets are all accepted. Lines starting with ; or # are
  // comments, and [PALETTES] is a different name.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.ini == nullptr ? "no file" : test.ini);
    TempDir dir;
    if (test.ini != nullptr) WriteText(dir / "CutImage.ini", test.ini);
    EXPECT_EQ(PaletteConfigured(dir.path()), test.configured);
  }
}

TEST(GreyRamp, RunsFromBlackAtZeroToWhiteAtTheInkEntry) {
  struct Case {
    int white;
    std::array<uint8_t, kPaletteEntries> greys;
  };
  const Case cases[] = {
      {1, {0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {3, {0, 85, 170, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {15, {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.white);
    // Entry e below white is e * 255 / white, so 2 * 255 / 3 = 170. Entries from white upward are
    // 255, and the fourth byte stays 0.
    const Palette16 ramp = GreyRamp(test.white);
    for (int entry = 0; entry < kPaletteEntries; ++entry) {
      EXPECT_EQ(ramp.Red(entry), test.greys[entry]) << entry;
      EXPECT_EQ(ramp.Green(entry), test.greys[entry]) << entry;
      EXPECT_EQ(ramp.Blue(entry), test.greys[entry]) << entry;
      EXPECT_EQ(ramp.bytes[4 * entry + 3], 0) << entry;
    }
  }
}

}  // namespace
}  // namespace cutimage
