/*
 * Tests a simulated flash device that reads its size and image path from the [Flash] section of an
 * INI file and keeps its contents in an image file on disk. Load_IniFile has to succeed before
 * DnloadBuffer2Flash writes anything. The tests cover an image created erased to 0xFF, relative
 * image paths resolved against the INI's folder, refusal of bad settings, range checks on each
 * download, and file faults that leave the image unchanged byte for byte. FaultHookGuard installs
 * a process-wide file fault hook for a single scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "device/simulated_flash.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// Installs the hook in the constructor and clears it with nullptr in the destructor, so a failing
// assertion cannot leave faults active for the tests that follow.
class FaultHookGuard {
 public:
  explicit FaultHookGuard(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
  ~FaultHookGuard() { SetFileFaultHook(nullptr); }
};

// Accepted inputs are decimal, or hex after 0x or 0X, from 1 up to 2^32 inclusive. Zero, empty
// text, a bare "0x", suffixes, signs, values one past 2^32 and values that overflow 64 bits all
// give nullopt.
TEST(ParseFlashSize, DecimalOrHexadecimalUpTo4GiB) {
  struct Case {
    const char* text;
    std::optional<uint64_t> expected;
  } cases[] = {
      {"8388608", 8388608},      {"0x800000", 0x800000},      {"0X10", 16},        {"1", 1},
      {"4294967296", uint64_t{1} << 32}, {"0x100000000", uint64_t{1} << 32},
      {"4294967297", std::nullopt}, {"0", std::nullopt},      {"", std::nullopt},  {"0x", std::nullopt},
      {"12k", std::nullopt},     {"-1", std::nullopt},        {"0x1G", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  // The streamed text names the failing case in the assertion message.
  for (const Case& c : cases) EXPECT_EQ(ParseFlashSize(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SimulatedFlash, MissingImageIsCreatedErasedBesideTheIni) {
  CurrentDirectoryGuard guard;
  TempDir config;
  TempDir elsewhere;
  // The current directory is moved elsewhere so that the check on the next lines can show the
  // relative Image was resolved from the INI's folder and not from here.
  ASSERT_TRUE(EnterDirectory(elsewhere.path()));  // a relative Image is not taken from here
  // CR LF line ends and spaces around '=' are part of what is accepted.
  WriteText(config / "usb_cam770.ini", "[Flash]\r\nImage = images/flash.img\r\nSize = 1536\r\n");
  std::filesystem::create_directory(config / "images");
  SimulatedFlash flash;
  EXPECT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), 0);
  // A missing image is created with exactly Size bytes, each 0xFF.
  EXPECT_EQ(ReadBytes(config / "images/flash.img"), std::vector<uint8_t>(1536, 0xFF));
  EXPECT_EQ(flash.ImagePath(), JoinPath(config / "images", "flash.img"));
  EXPECT_TRUE(elsewhere.FileNames().empty());

  // Loaded again, the image keeps what was written into it.
  FakeWindow window;
  // One byte of data plus 1024 bytes of slack, the same sizing every download buffer in these
  // tests has; only the first byte is 0x3C.
  uint8_t buffer[1 + 1024] = {0x3C};
  // Writes one byte at address 1535, the last byte of the 1536-byte flash.
  ASSERT_EQ(flash.DnloadBuffer2Flash(buffer, 1535, 1, window), 0);
  SimulatedFlash again;
  // A fresh object that loads the same INI finds an image of the right size and keeps it instead
  // of erasing it again.
  EXPECT_EQ(again.Load_IniFile(config / "usb_cam770.ini"), 0);
  EXPECT_EQ(ReadBytes(config / "images/flash.img").back(), 0x3C);
}

TEST(SimulatedFlash, AbsoluteImagePathAndDefaultImageName) {
  TempDir config;
  TempDir images;
  // An absolute Image path is used as it stands, while b.ini has no Image and so gets flash.img
  // beside the INI; 0x200 is 512 bytes.
  WriteText(config / "a.ini", "[Flash]\nImage=" + (images / "dev.img") + "\nSize=0x200\n");
  WriteText(config / "b.ini", "[Flash]\nSize=0x200\n");
  SimulatedFlash flash;
  EXPECT_EQ(flash.Load_IniFile(config / "a.ini"), 0);
  EXPECT_EQ(ReadBytes(images / "dev.img").size(), 0x200u);
  // The same object can be loaded again with another INI.
  EXPECT_EQ(flash.Load_IniFile(config / "b.ini"), 0);
  EXPECT_EQ(ReadBytes(config / "flash.img").size(), 0x200u);
}

TEST(SimulatedFlash, RefusesBadConfigurationAndKeepsTheImage) {
  TempDir config;
  WriteBytes(config / "small.img", {0x01, 0x02, 0x03});
  std::filesystem::create_directory(config / "folder.img");
  // Each case must leave the object unconfigured and must create no x.img. small.img, which holds
  // 3 bytes while Size is 16, is refused and never resized.
  struct Case {
    const char* ini;  // nullptr: no INI file at all
    int32_t expected;
  } cases[] = {
      {nullptr, kFlashBadConfiguration},
      {"[Flash]\nImage=x.img\n", kFlashBadConfiguration},                 // no Size
      {"[Flash]\nImage=x.img\nSize=0\n", kFlashBadConfiguration},
      {"[Flash]\nImage=x.img\nSize=lots\n", kFlashBadConfiguration},
      {"[Flash]\nImage=x.img\nSize=0x100000001\n", kFlashBadConfiguration},
      {"[Flash]\nImage=\nSize=16\n", kFlashBadConfiguration},
      {"[Flash]\nImage=small.img\nSize=16\n", kFlashBadConfiguration},  // an image of another size
      {"[Flash]\nImage=folder.img\nSize=16\n", kFlashIoError},
      {"[Flash]\nImage=no/such/folder/x.img\nSize=16\n", kFlashIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no INI file");
    // Removes the previous case's INI so the nullptr case really has none.
    std::filesystem::remove(config / "usb_cam770.ini");
    if (c.ini) WriteText(config / "usb_cam770.ini", c.ini);
    SimulatedFlash flash;
    EXPECT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), c.expected);
    FakeWindow window;
    uint8_t buffer[1024] = {};
    EXPECT_EQ(flash.DnloadBuffer2Flash(buffer, 0, 0, window), kFlashNotConfigured);
    EXPECT_FALSE(FileExists(config / "x.img"));
  }
  EXPECT_EQ(ReadBytes(config / "small.img"), (std::vector<uint8_t>{0x01, 0x02, 0x03}));
}

TEST(SimulatedFlash, DownloadBeforeAnyConfigurationIsRefused) {
  SimulatedFlash flash;
  FakeWindow window;
  uint8_t buffer[1024] = {};
  EXPECT_EQ(flash.DnloadBuffer2Flash(buffer, 0, 0, window), kFlashNotConfigured);
  // A refused download posts no status text.
  EXPECT_TRUE(window.statusHistory.empty());
}

TEST(SimulatedFlash, RangeMustLieInsideTheFlash) {
  TempDir config;
  WriteText(config / "usb_cam770.ini", "[Flash]\nSize=1024\n");
  SimulatedFlash flash;
  ASSERT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), 0);
  FakeWindow window;
  std::vector<uint8_t> buffer(2048 + 1024, 0x00);
  // Address 512 plus length 512 ends exactly at 1024, the flash's end.
  EXPECT_EQ(flash.DnloadBuffer2Flash(buffer.data(), 512, 512, window), 0);  // up to the last byte
  EXPECT_EQ(flash.DnloadBuffer2Flash(buffer.data(), 512, 513, window), kFlashOutOfRange);
  // 0xFFFFFE00 + 0x200 is 2^32, which would wrap to 0 in 32 bits, and it is still refused.
  EXPECT_EQ(flash.DnloadBuffer2Flash(buffer.data(), 0xFFFFFE00, 0x200, window), kFlashOutOfRange);
  // A zero-length write at the end address is accepted.
  EXPECT_EQ(flash.DnloadBuffer2Flash(buffer.data(), 1024, 0, window), 0);
  std::vector<uint8_t> expected(1024, 0xFF);
  // Only bytes 512 to 1023 were written, with zeros; the first half stays erased.
  std::fill(expected.begin() + 512, expected.end(), 0x00);
  EXPECT_EQ(ReadBytes(config / "flash.img"), expected);
}

TEST(SimulatedFlash, AFailedWriteLeavesTheImageByteForByte) {
  TempDir config;
  WriteText(config / "usb_cam770.ini", "[Flash]\nSize=4096\n");
  std::vector<uint8_t> before(4096);
  // i * 7 truncated to a byte gives a varied pattern, so any misplaced byte would show.
  for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i * 7);
  WriteBytes(config / "flash.img", before);
  SimulatedFlash flash;
  ASSERT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), 0);
  std::vector<uint8_t> buffer(100 + 1024, 0xAB);
  // Every file step of a write is failed in each of three ways, and each time no other file may
  // remain in the folder.
  for (FileStep step : {FileStep::Create, FileStep::Write, FileStep::Close, FileStep::Rename}) {
    for (FaultAction action : {FaultAction::Fail, FaultAction::ShortWrite, FaultAction::NoSpace}) {
      FaultHookGuard hook([&](FileStep at, const std::string&) { return at == step ? action : FaultAction::None; });
      FakeWindow window;
      EXPECT_EQ(flash.DnloadBuffer2Flash(buffer.data(), 1000, 100, window), kFlashIoError);
      EXPECT_EQ(ReadBytes(config / "flash.img"), before);
      EXPECT_EQ(config.FileNames(), (std::vector<std::string>{"flash.img", "usb_cam770.ini"}));
    }
  }
}

TEST(SimulatedFlash, AFailedCreationLeavesNoImage) {
  TempDir config;
  WriteText(config / "usb_cam770.ini", "[Flash]\nSize=4096\n");
  // A failure while the new image is being written must leave no partial image behind.
  FaultHookGuard hook([](FileStep step, const std::string&) {
    return step == FileStep::Write ? FaultAction::NoSpace : FaultAction::None;
  });
  SimulatedFlash flash;
  EXPECT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), kFlashIoError);
  EXPECT_EQ(config.FileNames(), std::vector<std::string>{"usb_cam770.ini"});
}

// The sample configuration works as it ships: an 8 MiB erased flash beside it.
TEST(SimulatedFlash, SampleConfigurationWorksAsItIs) {
  TempDir config;
  // Reads the sample INI as it ships, copied from the source tree.
  std::filesystem::copy_file(std::string(CUTIMAGE_SOURCE_DIR) + "/samples/usb_cam770.ini", config / "usb_cam770.ini");
  SimulatedFlash flash;
  EXPECT_EQ(flash.Load_IniFile(config / "usb_cam770.ini"), 0);
  // 0x800000 bytes is 8 MiB, all erased.
  EXPECT_EQ(ReadBytes(config / "flash.img"), std::vector<uint8_t>(0x800000, 0xFF));
}

}  // namespace
}  // namespace cutimage
