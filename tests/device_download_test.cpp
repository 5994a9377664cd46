/*
 * Checks downloading a file to flash: parsing hexadecimal box text, and turning a 512-byte sector
 * and a length into an address that stays within 32 bits. It also covers loading the device ini,
 * and RunDownloadToFlash and SelectDownloadFile driven through a FakeWindow whose texts, check
 * boxes and queued file choices stand in for the user. SimulatedFlash writes into the image file
 * named by the ini, so comparing the whole image with the pattern shows both what was written and
 * that nothing else changed. RecordingDevice only records its calls, to show what would be sent or
 * that nothing was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "device/flash_address.h"
#include "pipeline/download_command.h"
#include "pipeline/main_window.h"
#include "pipeline/cut_state.h"
#include "device/simulated_flash.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/text_fields.h"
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

// Matches Size= in the ini that SetUp writes; with 512-byte sectors the last sector is 0x7F.
constexpr size_t kFlashSize = 0x10000;  // 128 sectors

// A device that remembers what it was given, to show what is (or is not) sent.
class RecordingDevice : public DeviceLibrary {
 public:
  int32_t Load_IniFile(const std::string& iniPath) override {
    iniPaths.push_back(iniPath);
    return result;
  }
  // Copies length plus kTransferTailSize bytes, so the caller's buffer must hold that tail after
  // the file's bytes; the copy lets a test inspect the tail after the call returns.
  int32_t DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length, Window&) override {
    ++downloads;
    address = flashAddress;
    bytes.assign(buffer, buffer + length + kTransferTailSize);
    sentLength = length;
    return result;
  }
  // Returned by both calls; a nonzero value makes the command report failure.
  int32_t result = 0;
  std::vector<std::string> iniPaths;
  int downloads = 0;
  uint32_t address = 0;
  uint32_t sentLength = 0;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  // The bytes repeat every 251, which does not divide 512, so a write at the wrong offset changes
  // bytes the expected image keeps.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

// The configuration folder holds usb_cam770.ini and a flash image with a pattern
// (so that any stray write shows); downloads come from the work folder.
class DownloadTest : public ::testing::Test {
 protected:
  // The device config is loaded from the config folder while the work folder is current, so names
  // typed in the boxes are found in the work folder. The status history is cleared so each test
  // sees only its own lines.
  void SetUp() override {
    WriteText(config / kDeviceIniName, "[Flash]\nImage=flash.img\nSize=0x10000\n");
    WriteBytes(config / "flash.img", Pattern(kFlashSize));
    startDir = config.path();
    ASSERT_TRUE(EnterDirectory(work.path()));
    ASSERT_TRUE(LoadDeviceConfig(window, startDir, flash));
    window.statusHistory.clear();
  }

  // Types a file name and a sector into the window's boxes.
  void Type(const std::string& fileName, const std::string& sector) {
    window.texts[control::kDownloadFileNameBox] = fileName;
    window.texts[control::kSectorBox] = sector;
  }

  std::vector<uint8_t> Image() { return ReadBytes(config / "flash.img"); }

  CurrentDirectoryGuard guard;
  TempDir config;
  TempDir work;
  FakeWindow window;
  std::string startDir;
  SimulatedFlash flash;
};

// As the cases show, leading space, a sign and a 0x prefix are accepted, and reading stops at the
// first non-hex character. Eight digits wrap to a negative value ("ffffffff" is -1), and a value
// wider than 32 bits is refused, though extra leading zeros are not. Empty text is 0, but text
// with no digit, such as " ", "-" or "x1", is refused.
TEST(ParseHexNumber, ReadsLikePercentX) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"", 0},           {"10", 0x10},       {"0x1A", 26},        {"ffffffff", -1},  {" 2710", 10000},
      {"2711", 10001},   {"zz", std::nullopt}, {"1Ag", 26},       {"0X1a", 26},      {"-10", -16},
      {"+7", 7},         {"0xg", 0},         {"7fffffff", INT32_MAX}, {"80000000", INT32_MIN},
      {"000000010", 16}, {"100000000", std::nullopt},  // beyond 32 bits
      {" ", std::nullopt}, {"-", std::nullopt}, {"x1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexNumber(c.text), c.expected) << '"' << c.text << '"';
}

// The address is sector times 512, refused when the sector is negative or the file would end past
// 2^32. Sector 0x7FFFFF starts at 0xFFFFFE00 and leaves room for exactly 512 bytes. Sector
// 0x800000 starts at 2^32 itself, so even length 0 is refused.
TEST(FlashAddress, KeepsSectorAndLengthWithin32Bits) {
  EXPECT_EQ(FlashAddress(0x10, 3), 0x2000u);
  EXPECT_EQ(FlashAddress(0x7FFFFF, 512), 0xFFFFFE00u);  // ends exactly at 4 GiB
  EXPECT_EQ(FlashAddress(0x7FFFFF, 513), std::nullopt);
  EXPECT_EQ(FlashAddress(1, 0xFFFFFE00), 0x200u);
  EXPECT_EQ(FlashAddress(1, 0xFFFFFE01), std::nullopt);
  EXPECT_EQ(FlashAddress(0x800000, 0), std::nullopt);
  EXPECT_EQ(FlashAddress(-1, 0), std::nullopt);
}

// The ini path is startDir, the separator and the ini name; the device's result code is shown
// first, then the ok or error line.
TEST(LoadDeviceConfig, PassesTheIniBesideStartDirAndReportsTheResult) {
  FakeWindow window;
  const std::string startDir = "/config";
  RecordingDevice device;
  EXPECT_TRUE(LoadDeviceConfig(window, startDir, device));
  EXPECT_EQ(device.iniPaths, std::vector<std::string>{std::string("/config") + kPathSeparator + "usb_cam770.ini"});
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= 0", kLoadIniOk}));
  EXPECT_EQ(window.status, "Load ini file ok!  Please select a file to cut.");

  device.result = -3;
  window.statusHistory.clear();
  EXPECT_FALSE(LoadDeviceConfig(window, startDir, device));
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= -3", "Load ini file Error!"}));
}

// The window opens in its start-up folder: a CutImage.ini there that is a folder is
// said once on the status line, after the device's own lines, and the default
// palette is used.
TEST(OpenMainWindow, SaysWhyCutImageIniCannotBeRead) {
  TempDir dir;
  // A folder with the config file's name exists, so it cannot be read as a file.
  std::filesystem::create_directory(dir / "CutImage.ini");
  CurrentDirectoryGuard back;
  ASSERT_TRUE(EnterDirectory(dir.path()));
  FakeWindow window;
  RecordingDevice device;
  CutState state;
  OpenMainWindow(state, window, device);
  const std::string note = "Can not read the configuration file " + ConfigFilePath(CurrentDirectory()) +
                           ": it is a folder. The default palette is used.";
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= 0", kLoadIniOk, note}));
  TempDir empty;
  // The palette loaded from an empty folder serves as the default to compare with.
  EXPECT_EQ(state.ConfiguredPalette, LoadPaletteConfig(empty.path()));
  EXPECT_FALSE(state.PaletteConfigured);
}

// Sector text is hexadecimal: "10" is 16, and 16 x 512 = 0x2000.
TEST_F(DownloadTest, Sector10LandsAt0x2000AndNothingElseChanges) {
  WriteBytes(work / "glyphs.bin", {0xA1, 0xB2, 0xC3});
  Type("glyphs.bin", "10");
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, flash));
  std::vector<uint8_t> expected = Pattern(kFlashSize);
  expected[0x2000] = 0xA1;
  expected[0x2001] = 0xB2;
  expected[0x2002] = 0xC3;
  EXPECT_EQ(Image(), expected);
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Writing 3 bytes to the simulated flash at 0x00002000",
                                                            "Error Code= 0", "Download file to Flash OK!"}));
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(work.FileNames(), std::vector<std::string>{"glyphs.bin"});
  EXPECT_EQ(config.FileNames(), (std::vector<std::string>{"flash.img", "usb_cam770.ini"}));
}

TEST_F(DownloadTest, EmptySectorBoxIsSectorZeroAndTheLastBytesOfTheFlashCanBeWritten) {
  WriteBytes(work / "a.bin", {0x01, 0x02});
  Type("a.bin", "");
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, flash));
  WriteBytes(work / "tail.bin", std::vector<uint8_t>(512, 0x5A));
  // 0x7F x 512 = 0xFE00, so 512 bytes there end exactly at 0x10000.
  Type("tail.bin", "7F");  // the last sector of 64 KiB
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, flash));
  std::vector<uint8_t> expected = Pattern(kFlashSize);
  expected[0] = 0x01;
  expected[1] = 0x02;
  std::fill(expected.end() - 512, expected.end(), 0x5A);
  EXPECT_EQ(Image(), expected);
}

TEST_F(DownloadTest, ZeroByteFileIsSentAndChangesNothing) {
  WriteBytes(work / "empty.bin", {});
  Type("empty.bin", "3");
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, flash));
  EXPECT_EQ(Image(), Pattern(kFlashSize));
  EXPECT_EQ(window.status, kDownloadOk);
}

// Only error code 2 is shown, with no write line, no message box and an unchanged image.
TEST_F(DownloadTest, MissingFileShowsErrorCode2) {
  Type("absent.bin", "0");
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, flash));
  EXPECT_EQ(window.statusHistory, std::vector<std::string>{"Error Code= 2"});
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(Image(), Pattern(kFlashSize));
}

// At 0x7F the 513 bytes end one byte past 0x10000 and the simulated flash answers 102; at 0x80 the
// start itself is 0x10000. Neither attempt changes a byte.
TEST_F(DownloadTest, BeyondTheFlashFailsAndKeepsTheImage) {
  WriteBytes(work / "a.bin", std::vector<uint8_t>(513, 0x00));
  Type("a.bin", "7F");  // one byte past the end
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, flash));
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= 102", "Download file to Flash Fail!"}));
  Type("a.bin", "80");
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, flash));
  EXPECT_EQ(window.status, "Download file to Flash Fail!");
  EXPECT_EQ(Image(), Pattern(kFlashSize));
}

TEST_F(DownloadTest, ChosenFileInAnotherFolderIsFoundByItsName) {
  TempDir other;
  WriteBytes(other / "font000.bin", {0x42});
  window.chosenFiles.push_back(other / "font000.bin");
  // Only the file name goes into the box, yet the later download still reads the file from the
  // other folder.
  EXPECT_TRUE(SelectDownloadFile(window));
  EXPECT_EQ(window.filters, std::vector<std::string>{"*.*|*.*|"});
  EXPECT_EQ(window.texts[control::kDownloadFileNameBox], "font000.bin");
  window.texts[control::kSectorBox] = "1";
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, flash));
  // Sector 1 is byte 0x200.
  EXPECT_EQ(Image()[0x200], 0x42);
}

// A cancelled dialog shows nothing, an unreadable choice shows one message, and in both cases the
// box keeps its text.
TEST_F(DownloadTest, CancelledOrUnreadableChoiceChangesNothing) {
  Type("keep.bin", "");
  window.chosenFiles.push_back(std::nullopt);  // cancelled
  EXPECT_FALSE(SelectDownloadFile(window));
  EXPECT_TRUE(window.messages.empty());
  window.chosenFiles.push_back(work / "vanished.bin");
  EXPECT_FALSE(SelectDownloadFile(window));
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not open file"});
  EXPECT_EQ(window.texts[control::kDownloadFileNameBox], "keep.bin");
}

// GetFromIni: the FileName box holds FileNo in hexadecimal; File<n> and Add<n>
// of section DownLoad of CutImage.ini give the file and its sector.
TEST_F(DownloadTest, GetFromIniReadsFileAndSectorByFileNo) {
  // File0 is an absolute path with no Add0, and that file lands at sector 0; File5 exists but is
  // empty.
  WriteText(config / "CutImage.ini",
            "[DownLoad]\n"
            "File26=icons.bin\n"  // relative: from the current directory
            "Add26=3\n"
            "File0=" + (work / "zero.bin") + "\n"
            "File10000=icons.bin\n"
            "Add10000=4\n"
            "File5=\n"
            "Add5=1\n");
  WriteBytes(work / "icons.bin", {0xEE});
  WriteBytes(work / "zero.bin", {0xDD});
  window.checked[control::kGetFromIniCheck] = true;
  // FileNo is hexadecimal: "1A" is 26 (Add26 = 3, byte 3 x 512) and "2710" is 10000 (Add10000 =
  // 4). 10001, -1 ("ffffffff") and text with no digit are refused as invalid, while an empty box
  // reads as 0.
  struct Case {
    const char* fileNo;
    std::optional<size_t> lands;  // byte address written, or nothing
    const char* message;          // the refusal shown otherwise
  } cases[] = {
      {"1A", 3 * 512, nullptr},   {"", 0, nullptr},          {"2710", 4 * 512, nullptr},
      {"5", std::nullopt, kFileNotInIni},                    // an empty File key
      {"6", std::nullopt, kFileNotInIni},                    // no File key at all
      {"2711", std::nullopt, kInvalidFileNo}, {"ffffffff", std::nullopt, kInvalidFileNo},
      {"zz", std::nullopt, kInvalidFileNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileNo);
    // Each case starts from a fresh pattern, so one case's write cannot hide another's.
    WriteBytes(config / "flash.img", Pattern(kFlashSize));
    window.messages.clear();
    window.texts[control::kDownloadFileNameBox] = c.fileNo;
    window.texts[control::kSectorBox] = "20";  // ignored with GetFromIni
    EXPECT_EQ(RunDownloadToFlash(window, startDir, flash), c.lands.has_value());
    std::vector<uint8_t> expected = Pattern(kFlashSize);
    // FileNo 0 reads zero.bin (0xDD); the others read icons.bin (0xEE), each a single byte at the
    // case's address.
    if (c.lands) expected[*c.lands] = (c.fileNo[0] == '\0') ? 0xDD : 0xEE;
    EXPECT_EQ(Image(), expected);
    EXPECT_EQ(window.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(DownloadTest, GetFromIniWithoutCutImageIniIsNotDefined) {
  window.checked[control::kGetFromIniCheck] = true;
  window.texts[control::kDownloadFileNameBox] = "1";
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, flash));
  EXPECT_EQ(window.messages, std::vector<std::string>{kFileNotInIni});
}

// Texts and numbers that would send the wrong thing are refused before the
// device is called.
TEST(RunDownloadToFlash, RefusesWhatWouldWriteTheWrongPlace) {
  CurrentDirectoryGuard guard;
  TempDir dir;
  ASSERT_TRUE(EnterDirectory(dir.path()));
  WriteBytes(dir / "sector.bin", std::vector<uint8_t>(512, 0x77));
  WriteBytes(dir / "more.bin", std::vector<uint8_t>(513, 0x77));
  struct Case {
    const char* file;
    const char* sector;
    const char* message;  // nullptr: sent
  } cases[] = {
      {"sector.bin", "zz", "The Sector (Hex) box must begin with a hexadecimal number of at most 32 bits"},
      {"sector.bin", "100000000", "The Sector (Hex) box must begin with a hexadecimal number of at most 32 bits"},
      {"sector.bin", "ffffffff", "Sector FFFFFFFF is out of range: the largest sector is 7FFFFF"},
      {"sector.bin", "800000", "Sector 800000 is out of range: the largest sector is 7FFFFF"},
      {"more.bin", "7FFFFF", "The file does not fit in the flash address range at sector 7FFFFF"},
      {"sector.bin", "7FFFFF", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    FakeWindow window;
    std::string startDir;
    startDir = dir.path();
    window.texts[control::kDownloadFileNameBox] = c.file;
    window.texts[control::kSectorBox] = c.sector;
    // RecordingDevice writes nothing, so downloads shows whether the device was called at all;
    // every refusal must leave it at 0.
    RecordingDevice device;
    EXPECT_EQ(RunDownloadToFlash(window, startDir, device), c.message == nullptr);
    EXPECT_EQ(window.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(device.downloads, c.message == nullptr ? 1 : 0);
    if (c.message == nullptr) {
      // Only the last case is sent: 512 bytes at the largest sector, 0x7FFFFF x 512 = 0xFFFFFE00.
      EXPECT_EQ(device.address, 0xFFFFFE00u);
    }
  }
}

TEST(RunDownloadToFlash, RefusesAFileOf4GiB) {
  CurrentDirectoryGuard guard;
  TempDir dir;
  ASSERT_TRUE(EnterDirectory(dir.path()));
  WriteBytes(dir / "huge.bin", {});
  // A length of 2^32 does not fit in 32 bits, so the file must be refused before the device is
  // called.
  std::filesystem::resize_file(dir / "huge.bin", uint64_t{1} << 32);  // sparse: takes no room
  FakeWindow window;
  std::string startDir;
  startDir = dir.path();
  window.texts[control::kDownloadFileNameBox] = "huge.bin";
  RecordingDevice device;
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, device));
  EXPECT_EQ(window.messages, std::vector<std::string>{"The file is too large to download: it must be smaller than 4 GiB"});
  EXPECT_EQ(device.downloads, 0);
}

TEST(RunDownloadToFlash, SendsTheExactLengthAndAZeroTail) {
  CurrentDirectoryGuard guard;
  TempDir dir;
  ASSERT_TRUE(EnterDirectory(dir.path()));
  WriteBytes(dir / "name%d.bin", {0x01, 0x02, 0x03});  // "%" in a name is no format
  FakeWindow window;
  std::string startDir;
  startDir = dir.path();
  window.texts[control::kDownloadFileNameBox] = "name%d.bin";
  // "0x2" is sector 2, address 2 x 512 = 0x400; result 9 makes the command fail after sending.
  window.texts[control::kSectorBox] = "0x2";
  RecordingDevice device;
  device.result = 9;
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, device));
  EXPECT_EQ(device.address, 0x400u);
  EXPECT_EQ(device.sentLength, 3u);
  // The device receives the 3 file bytes followed by 1024 zero bytes, while the length passed
  // stays 3.
  std::vector<uint8_t> expected(3 + 1024, 0x00);
  expected[0] = 0x01;
  expected[1] = 0x02;
  expected[2] = 0x03;
  EXPECT_EQ(device.bytes, expected);
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= 9", "Download file to Flash Fail!"}));
}

}  // namespace
}  // namespace cutimage
