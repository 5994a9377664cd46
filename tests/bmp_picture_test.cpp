// Bitmaps of every common depth read as pictures to place: the BMP Suite's good
// bitmaps, which show one picture in many forms, against each other and against
// the suite's PNG of it; its compressed ones refused with the reason.
#include "image/bmp_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/png_reader.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

Result<RgbaPicture> Read(const std::string& name) {
  const std::string path = testing::BmpSuiteDir() + "/" + name;
  return DecodeBmpPicture(testing::ReadBytes(path), name);
}

TEST(BmpPicture, EveryFormOfTheSuitesPictureReadsAlike) {
  // Each form against the first of its group, whose colours it holds exactly: the
  // 256-colour picture, and the true-colour one.
  const std::vector<std::vector<const char*>> groups = {
      {"g/pal8.bmp", "g/pal8-0.bmp", "g/pal8topdown.bmp", "g/pal8v4.bmp", "g/pal8v5.bmp", "g/pal8os2.bmp",
       "q/pal8offs.bmp"},
      {"g/rgb24.bmp", "g/rgb24pal.bmp", "g/rgb32.bmp", "g/rgb32bf.bmp", "q/rgb32fakealpha.bmp"},
  };
  for (const std::vector<const char*>& group : groups) {
    const Result<RgbaPicture> reference = Read(group.front());
    ASSERT_TRUE(reference) << reference.error();
    EXPECT_EQ(reference->width, 127u);
    EXPECT_EQ(reference->height, 64u);
    for (const char* name : group) {
      SCOPED_TRACE(name);
      const Result<RgbaPicture> picture = Read(name);
      ASSERT_TRUE(picture) << picture.error();
      EXPECT_EQ(picture->width, reference->width);
      EXPECT_EQ(picture->height, reference->height);
      EXPECT_TRUE(picture->pixels == reference->pixels);
    }
  }
  // 4 bits, against the suite's PNG of the same picture.
  const Result<RgbaPicture> pal4 = Read("g/pal4.bmp");
  const Result<RgbaPicture> png = DecodePng(testing::ReadBytes(testing::BmpSuiteDir() + "/html/pal4.png"), "pal4.png");
  ASSERT_TRUE(pal4) << pal4.error();
  ASSERT_TRUE(png) << png.error();
  EXPECT_TRUE(pal4->pixels == png->pixels);
  // The other forms read whole: 16 bits, 1 bit, other sizes, alpha.
  for (const char* name : {"g/rgb16.bmp", "g/rgb16-565.bmp", "g/pal1.bmp", "g/pal1wb.bmp", "g/pal8w124.bmp", "g/pal8w125.bmp",
                           "g/pal8w126.bmp", "g/pal8nonsquare.bmp", "q/rgba32.bmp", "q/rgba16-4444.bmp"}) {
    SCOPED_TRACE(name);
    const Result<RgbaPicture> picture = Read(name);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->pixels.size(), size_t{picture->width} * picture->height * 4);
  }
}

TEST(BmpPicture, WhatItCannotReadIsRefusedWithTheReason) {
  const std::vector<std::pair<const char*, const char*>> refusals = {
      {"g/pal4rle.bmp", "g/pal4rle.bmp: compressed pixels (RLE4) at 4 bits are not read; save the picture uncompressed"},
      {"g/pal8rle.bmp", "g/pal8rle.bmp: compressed pixels (RLE8) at 8 bits are not read; save the picture uncompressed"},
      {"q/rgb24jpeg.bmp", "q/rgb24jpeg.bmp: compressed pixels (JPEG) at 0 bits are not read; save the picture uncompressed"},
      {"q/pal2.bmp", "q/pal2.bmp: 2 bits a pixel are not read (1, 4, 8, 16, 24 or 32 are)"},
  };
  for (const auto& [name, expected] : refusals) {
    const Result<RgbaPicture> picture = Read(name);
    ASSERT_FALSE(picture) << name;
    EXPECT_EQ(picture.error(), expected);
  }
  const std::vector<uint8_t> truncated = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0};
  EXPECT_EQ(DecodeBmpPicture(truncated, "t.bmp").error(), "t.bmp: the file ends inside its headers");
  EXPECT_EQ(DecodeBmpPicture(std::vector<uint8_t>{'G', 'I', 'F'}, "g.bmp").error(), "g.bmp: not a BMP picture");
}

}  // namespace
}  // namespace cutimage
