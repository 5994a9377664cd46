// Hostile and broken input through cutimage-cli: each gets a clear message and
// exit 1, or works; never a crash, a sanitizer report or unbounded memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fontdata/font_header.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

using Args = std::vector<std::string>;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer no cap is set, since the sanitizer's shadow memory needs far more address
// space than any cap the reader's own use would justify; 0 is the same value used to lift the cap
// afterwards.
constexpr uint64_t kAddressSpaceLimit = 0;
#else
// 3 << 30 bytes is 3 GiB.
constexpr uint64_t kAddressSpaceLimit = uint64_t{3} << 30;  // the reader may hold 1 GiB of decoded pixels
#endif

// Writes value little-endian, as BMP headers store it: 0x7FFFFFFF becomes FF FF FF 7F.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A well-formed 16 x 16 sheet whose pixel (x, y) is (x + y) mod 16.
std::vector<uint8_t> SmallSheet() {
  return testing::MakeBmp16(16, 16, [](int x, int y) { return static_cast<uint8_t>((x + y) % 16); });
}

// A sheet whose header claims width x height; compression 2 is RLE4.
std::vector<uint8_t> Claiming(uint32_t width, uint32_t height, uint32_t compression = 0) {
  std::vector<uint8_t> bytes = SmallSheet();
  // In the standard BMP layout, after the 14-byte file header come the width at offset 18, the
  // height at 22 and the compression at 30. Only the claims change; the pixel data stays that of
  // the 16 x 16 sheet.
  Put32(bytes, 18, width);
  Put32(bytes, 22, height);
  Put32(bytes, 30, compression);
  return bytes;
}

// By default the grid is one 2 x 2 glyph, which fits the small sheet, so the failure must come
// from the input itself.
Args CutOf(const std::string& source, int width = 2, int height = 2, int cols = 1, int rows = 1) {
  return {"cut",    source, "--width", std::to_string(width), "--height", std::to_string(height),
          "--cols", std::to_string(cols), "--rows", std::to_string(rows)};
}

struct Case {
  std::string name;
  std::function<Args(const TempDir& dir)> prepare;  // writes the input, gives the arguments
};

std::vector<Case> HostileCases() {
  std::vector<Case> cases = {
      {"headers claiming 2^31 pixels",
       [](const TempDir& dir) {
         WriteBytes(dir / "s.bmp", Claiming(65536, 32768));
         return CutOf(dir / "s.bmp");
       }},
      {"a width of 2^31 - 1",
       [](const TempDir& dir) {
         WriteBytes(dir / "s.bmp", Claiming(0x7FFFFFFF, 1));
         return CutOf(dir / "s.bmp");
       }},
      {"a small RLE4 file claiming a huge picture",
       [](const TempDir& dir) {
         WriteBytes(dir / "s.bmp", Claiming(100000, 100000, 2));
         return CutOf(dir / "s.bmp");
       }},
      {"only headers",
       [](const TempDir& dir) {
         std::vector<uint8_t> bytes = SmallSheet();
         // 118 bytes are the 14-byte file header, the 40-byte info header and 16 four-byte palette
         // entries, so no pixel data remains.
         bytes.resize(118);
         WriteBytes(dir / "s.bmp", bytes);
         return CutOf(dir / "s.bmp");
       }},
      {"a directory as source",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir / "folder.bmp");
         return CutOf(dir / "folder.bmp");
       }},
      {"a source path of 4,000 characters",
       [](const TempDir& dir) { return CutOf(dir.path() + "/" + std::string(4000, 'a') + ".bmp"); }},
      {"a grid whose byte count passes 32 bits",
       [](const TempDir& dir) {
         WriteBytes(dir / "s.bmp", SmallSheet());
         // 65535 x 65535 glyphs of 255 x 255 pixels far exceed 2^32 bytes at any depth.
         return CutOf(dir / "s.bmp", 255, 255, 65535, 65535);
       }},
      {"an INI file of 10 MB",
       [](const TempDir& dir) {
         WriteBytes(dir / "s.bmp", SmallSheet());
         std::string ini = "[PALETTE]\nFlag=1\nCOLOR01=255\n";
         while (ini.size() < 10'000'000) ini += "JUNK" + std::to_string(ini.size()) + "=" + std::string(60, 'x') + "\n";
         WriteText(dir / "CutImage.ini", ini);
         Args args = CutOf(dir / "s.bmp");
         args.insert(args.end(), {"--config-dir", dir.path()});
         return args;
       }},
      {"a .bin of 65,535 glyphs and no payload",
       [](const TempDir& dir) {
         std::vector<uint8_t> file;
         // The header's size field promises a payload for 65,535 glyphs, but the file ends right
         // after the header.
         AppendFontHeader(MakePlainHeader(65535, 16, 16, 4), file);
         WriteBytes(dir / "f000.bin", file);
         return Args{"decompress", dir / "f000.bin"};
       }},
      {"a compressed .bin of 65,535 glyphs and no payload",
       [](const TempDir& dir) {
         std::vector<uint8_t> file;
         AppendFontHeader(MakePlainHeader(65535, 255, 255, 4), file);
         // Marking the file compressed with a size field of 0 leaves the decoder nothing to read
         // for any glyph.
         file[kCompressedMarkerOffset] = kCompressedMarker;
         Put32(file, kSizeFieldOffset, 0);
         WriteBytes(dir / "f000.bin", file);
         return Args{"decompress", dir / "f000.bin"};
       }},
      {"a Sector box of 5,000 digits",
       [](const TempDir& dir) {
         WriteText(dir / "usb_cam770.ini", "[Flash]\nSize=0x1000\n");
         WriteBytes(dir / "d.bin", {1});
         // 5,000 digits overflow every integer type the box could be parsed into.
         return Args{"download", dir / "d.bin", "--sector", std::string(5000, '7'), "--config-dir", dir.path()};
       }},
      {"a FileNo box of 5,000 digits",
       [](const TempDir& dir) {
         WriteText(dir / "usb_cam770.ini", "[Flash]\nSize=0x1000\n");
         return Args{"download", "--from-ini", std::string(5000, '1'), "--config-dir", dir.path()};
       }},
  };
  // The bmpsuite groups g, q and b hold good, questionable and bad bitmaps; each file becomes its
  // own case.
  for (const char* group : {"g", "q", "b"}) {
    for (const auto& entry : std::filesystem::directory_iterator(testing::BmpSuiteDir() + "/" + group)) {
      const std::string path = entry.path().string();
      cases.push_back({std::string("bmpsuite ") + group + "/" + entry.path().filename().string(),
                       [path](const TempDir& dir) {
                         std::filesystem::copy_file(path, dir / "s.bmp");
                         return CutOf(dir / "s.bmp");
                       }});
    }
  }
  return cases;
}

TEST(HostileInput, RefusedWithAMessageOrHandled) {
  // The cap applies to the child processes RunCli starts, not to the test itself.
  testing::LimitChildAddressSpace(kAddressSpaceLimit);
  for (const Case& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Args args = c.prepare(dir);
    testing::ProcessResult result = testing::RunCli(args, dir.path());
    // Any exit other than 0 or 1, such as a crash or being killed for memory, fails the case.
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << "exit " << result.exitCode << "\n" << result.err;
    if (result.exitCode == 1) {
      // A refusal must explain itself, either on stderr or as an "Error Code=" line on stdout.
      EXPECT_FALSE(result.err.empty() && result.out.find("Error Code=") == std::string::npos) << "no message";
    }
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    // "runtime error" is the prefix of UndefinedBehaviorSanitizer reports.
    EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
  }
  // The cap is lifted so later tests run their children without it.
  testing::LimitChildAddressSpace(0);
}

}  // namespace
}  // namespace cutimage
