// cutimage-cli download into the simulated flash, run as a process.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// 16 KiB, matching the Size that the device configuration in SetUp declares.
constexpr size_t kFlashSize = 0x4000;

class CliDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // Image= names the flash image; the tests read it back as config/flash.img, so it is found in
    // the configuration folder.
    WriteText(config / "usb_cam770.ini", "[Flash]\nImage=flash.img\nSize=0x4000\n");
    // File26 and Add26 serve --from-ini 1A, while File1 is empty so that --from-ini 1 has no file
    // to send.
    WriteText(config / "CutImage.ini", "[DownLoad]\nFile26=font.bin\nAdd26=3\nFile1=\n");
    // font.bin exists only in config, so a --from-ini download reads its file from the
    // configuration folder.
    WriteBytes(config / "font.bin", {0xA1, 0xA2, 0xA3});
    WriteBytes(work / "data.bin", {1, 2, 3, 4, 5});
  }

  // Runs in work, with the configuration in config.
  testing::ProcessResult Download(std::vector<std::string> args) {
    // download goes first and --config-dir last, around the test's own arguments.
    args.insert(args.begin(), "download");
    args.insert(args.end(), {"--config-dir", config.path()});
    return RunCli(args, work.path());
  }

  // The flash image with bytes at address, the rest erased.
  static std::vector<uint8_t> Flash(size_t address, const std::vector<uint8_t>& bytes) {
    // Erased flash reads 0xFF; address plus the length of bytes must stay within kFlashSize.
    std::vector<uint8_t> flash(kFlashSize, 0xFF);
    std::copy(bytes.begin(), bytes.end(), flash.begin() + static_cast<ptrdiff_t>(address));
    return flash;
  }

  TempDir config;
  // Separate folders show whether a path is resolved against the working folder or the
  // configuration folder.
  TempDir work;
};

TEST_F(CliDownload, FileAtSectorLandsAtSectorTimes512) {
  // The sector is hexadecimal: 0x10 = 16, and 16 x 512 = 0x2000.
  testing::ProcessResult result = Download({"data.bin", "--sector", "10"});  // relative to where it runs
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Standard output both starts and ends with an Error Code= 0 line.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), "Error Code= 0\n");
  EXPECT_NE(result.out.find("Load ini file ok!  Please select a file to cut.\n"), std::string::npos);
  EXPECT_TRUE(result.out.ends_with("Error Code= 0\nDownload file to Flash OK!\n")) << result.out;
  EXPECT_EQ(ReadBytes(config / "flash.img"), Flash(0x2000, {1, 2, 3, 4, 5}));
}

TEST_F(CliDownload, FromIniReadsFileAndSectorOfTheDecimalKeys) {
  // 1A is hexadecimal 26, which picks File26; its Add26=3 places the bytes at 3 x 512 = 1536.
  testing::ProcessResult result = Download({"--from-ini", "1A"});  // File26 and Add26
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(config / "flash.img"), Flash(3 * 512, {0xA1, 0xA2, 0xA3}));
}

// Sector -1 is read as FFFFFFFF, above the largest sector 7FFFFF. File1 is empty. 2711, read as
// hex like 1A, is 10001 and is rejected as a file number. A missing file fails with Error Code= 2
// and nothing on standard error.
TEST_F(CliDownload, FailuresExitOneAndLeaveTheFlashErased) {
  struct Case {
    std::vector<std::string> args;
    std::string err;     // expected on standard error
    std::string status;  // expected at the end of standard output
  } cases[] = {
      {{"missing.bin"}, "", "Error Code= 2\n"},
      {{"data.bin", "--sector", "zz"}, "The Sector (Hex) box must begin with a hexadecimal number of at most 32 bits\n",
       "Please select a file to cut.\n"},
      {{"data.bin", "--sector", "20"}, "", "Download file to Flash Fail!\n"},  // 0x4000 is past the 16 KiB flash
      {{"data.bin", "--sector", "-1"}, "Sector FFFFFFFF is out of range: the largest sector is 7FFFFF\n",
       "Please select a file to cut.\n"},
      {{"--from-ini", "1"}, "the file you select to download does not define in ini file\n",
       "Please select a file to cut.\n"},
      {{"--from-ini", "2711"}, "You input an invalid FileNo\n", "Please select a file to cut.\n"},
  };
  // All cases share one fixture, so a case that wrote to the flash would also fail the
  // erased-image check of every later case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    testing::ProcessResult result = Download(c.args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(result.out.ends_with(c.status)) << result.out;
    // Each failure leaves flash.img present and fully erased.
    EXPECT_EQ(ReadBytes(config / "flash.img"), std::vector<uint8_t>(kFlashSize, 0xFF));
  }
}

TEST_F(CliDownload, WithoutDeviceConfigurationTheDownloadFails) {
  // Without usb_cam770.ini the error carries the system's reason, and the run ends with the
  // download failure message.
  std::remove((config / "usb_cam770.ini").c_str());
  testing::ProcessResult result = Download({"data.bin"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Can not read the configuration file " + config / "usb_cam770.ini" + ": No such file or directory\n");
  EXPECT_NE(result.out.find("Load ini file Error!\n"), std::string::npos);
  EXPECT_NE(result.out.find("Download file to Flash Fail!\n"), std::string::npos);
}

TEST_F(CliDownload, FromIniWithoutCutImageIniSaysWhyBeforeTheWindowsMessage) {
  std::remove((config / "CutImage.ini").c_str());
  testing::ProcessResult result = Download({"--from-ini", "1A"});
  EXPECT_EQ(result.exitCode, 1);
  // The reading failure comes first, followed by the message that the file number is not defined.
  EXPECT_EQ(result.err, "Can not read the configuration file " + config / "CutImage.ini" +
                            ": No such file or directory\n"
                            "the file you select to download does not define in ini file\n");
  EXPECT_EQ(ReadBytes(config / "flash.img"), std::vector<uint8_t>(kFlashSize, 0xFF));
}

// Exit 2 is expected for no file and no --from-ini, for both together, and for --sector together
// with --from-ini.
TEST(CliDownloadUsage, FileAndFromIniExcludeEachOther) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"download"},
                                               std::vector<std::string>{"download", "a.bin", "--from-ini", "1"},
                                               std::vector<std::string>{"download", "--from-ini", "1", "--sector", "2"}}) {
    EXPECT_EQ(RunCli(args).exitCode, 2) << args.size();
  }
}

}  // namespace
}  // namespace cutimage
