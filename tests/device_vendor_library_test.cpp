/*
 * Tests how the device layer chooses between the maker's library and the simulated flash. A
 * recording library copied under kVendorLibraryName logs each call to the file named by
 * USB_CAM_RECORD_FILE, and returns USB_CAM_RESULT when that is set. OpenDeviceLibrary loads a
 * library only from the program folder given by an absolute path; otherwise the simulated device
 * handles the calls. The tests check the INI path, address, length, status line handle and buffer
 * reaching the library, names passed in the ANSI code page on Windows, error codes shown in the
 * status line, libraries in the current directory being ignored, the CLI loading the library
 * beside itself, and an unusable library failing each call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "device/device_library.h"
#include "device/flash_address.h"
#include "pipeline/download_command.h"
#include "device/vendor_library.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#ifdef _WIN32
#include "platform/wide_text.h"
#endif
#include "tests/support/fake_window.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

#ifndef USB_CAM_RECORDER_PATH
#error "device/CMakeLists.txt passes the path of the recording library"
#endif

namespace cutimage {
namespace {

using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// A status line with a handle of its own, to see it arrive in the library.
class WindowWithHandle : public FakeWindow {
 public:
  // A distinct handle, which shows up as window=1026 in the recorder's log.
  void* StatusLineHandle() override { return reinterpret_cast<void*>(uintptr_t{0x1026}); }
};

// Sets an environment variable for the life of the object.
class EnvironmentGuard {
 public:
  // Only the pointer is kept, so name must outlive the guard; every use here passes a string
  // literal.
  EnvironmentGuard(const char* name, const std::string& value) : name_(name) { testing::SetEnvironment(name, value); }
  ~EnvironmentGuard() { testing::ClearEnvironment(name_); }

 private:
  const char* name_;
};

// The recorder's log; "" when it recorded nothing.
std::string ReadLog(const std::string& path) { return FileExists(path) ? testing::ReadText(path) : ""; }

// The recording library planted under the maker's name in folder.
void PlantLibrary(const std::string& folder) {
  std::filesystem::copy_file(USB_CAM_RECORDER_PATH, JoinPath(folder, kVendorLibraryName));
}

// Two hex digits per byte, so ZeroHex(1024) is 2048 '0' characters, matching the 1024 zero bytes
// logged after each file's data.
std::string ZeroHex(size_t bytes) { return std::string(bytes * 2, '0'); }

// The library sits in program, config is the folder where the INI is looked up, and work becomes
// the current directory, so relative file names and the log land in work.
class VendorLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlantLibrary(program.path());
    startDir = config.path();
    ASSERT_TRUE(EnterDirectory(work.path()));
  }

  CurrentDirectoryGuard guard;
  TempDir program;  // the folder of the program, holding the maker's library
  TempDir config;
  TempDir work;
  // Lasts for the whole fixture, so every call in a test is recorded.
  EnvironmentGuard record{"USB_CAM_RECORD_FILE", work / "calls.txt"};
  WindowWithHandle window;
  std::string startDir;
};

TEST_F(VendorLibraryTest, TheLibraryBesideTheProgramGetsEveryArgument) {
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(program.path());
  EXPECT_TRUE(LoadDeviceConfig(window, startDir, *device));
  // The INI path that reaches the library is startDir joined with usb_cam770.ini, as the first log
  // line shows.
  EXPECT_EQ(window.status, kLoadIniOk);

  WriteBytes(work / "font000.bin", {0x00, 0x7F, 0x80, 0xFF, 0x12});
  window.texts[control::kDownloadFileNameBox] = "font000.bin";
  // Sector 10 becomes address 0x2000, which is 10 * 0x200; the CLI test's sector 1 gives 0x200.
  window.texts[control::kSectorBox] = "10";
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, *device));
  EXPECT_EQ(window.statusHistory.back(), kDownloadOk);

  // An empty file with an empty sector box is still sent, with length 0 to address 0.
  WriteBytes(work / "empty.bin", {});
  window.texts[control::kDownloadFileNameBox] = "empty.bin";
  window.texts[control::kSectorBox] = "";
  EXPECT_TRUE(RunDownloadToFlash(window, startDir, *device));

  EXPECT_EQ(ReadLog(work / "calls.txt"),
            "Load_IniFile " + (config / "usb_cam770.ini") + "\n"
            "DnloadBuffer2Flash address=00002000 length=5 window=1026 bytes=007F80FF12" + ZeroHex(1024) + "\n"
            "DnloadBuffer2Flash address=00000000 length=0 window=1026 bytes=" + ZeroHex(1024) + "\n");
}

#ifdef _WIN32
// The maker's library takes names in the ANSI code page: a configuration folder
// named in a script that code page lacks reaches it by its short name.
TEST_F(VendorLibraryTest, TheIniNameReachesTheLibraryInTheAnsiCodePage) {
  // A folder named in a script the ANSI code page lacks, created through its native wide name.
  const std::string folder = config / "配置 設定";
  ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder)));
  const std::string ini = JoinPath(folder, "usb_cam770.ini");
  WriteText(ini, "[Flash]\r\nSize=1024\r\n");
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(program.path());
  EXPECT_TRUE(LoadDeviceConfig(window, folder, *device));
  const std::string log = ReadLog(work / "calls.txt");
  const std::string prefix = "Load_IniFile ";
  ASSERT_TRUE(log.starts_with(prefix) && log.ends_with("\n")) << log;
  // Strips the prefix and the trailing newline to leave the path the library received.
  const std::string received = log.substr(prefix.size(), log.size() - prefix.size() - 1);
  // The received name may differ from the long name, so the check reads both names and compares
  // the file contents.
  EXPECT_EQ(testing::ReadText(Utf8FromAnsi(received)), testing::ReadText(ini)) << received;
}
#endif

TEST_F(VendorLibraryTest, ItsErrorCodesAreShown) {
  // The recorder returns -7, which the status line shows before the failure message, both for
  // loading and for downloading.
  EnvironmentGuard result("USB_CAM_RESULT", "-7");
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(program.path());
  EXPECT_FALSE(LoadDeviceConfig(window, startDir, *device));
  EXPECT_EQ(window.statusHistory, (std::vector<std::string>{"Error Code= -7", "Load ini file Error!"}));
  WriteBytes(work / "a.bin", {0x01});
  window.texts[control::kDownloadFileNameBox] = "a.bin";
  EXPECT_FALSE(RunDownloadToFlash(window, startDir, *device));
  EXPECT_EQ(window.statusHistory.back(), "Download file to Flash Fail!");
  // end()[-2] is the second-to-last status line.
  EXPECT_EQ(window.statusHistory.end()[-2], "Error Code= -7");
}

// The current directory follows the file choosers: a library planted there, or
// reached through a relative program folder, is never loaded.
TEST_F(VendorLibraryTest, ALibraryInTheCurrentDirectoryIsNotLoaded) {
  TempDir emptyProgram;
  PlantLibrary(work.path());
  WriteText(config / "usb_cam770.ini", "[Flash]\nSize=1024\n");
  // An empty folder, the three relative spellings of the current directory, and a folder without
  // the library all fall back to the simulated device; the library planted in work is never
  // loaded.
  for (const std::string& programDir : {std::string(), std::string("."), std::string("./"), emptyProgram.path()}) {
    SCOPED_TRACE(programDir);
    std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(programDir);
    EXPECT_TRUE(LoadDeviceConfig(window, startDir, *device));  // the simulated device took the configuration
  }
  EXPECT_FALSE(FileExists(work / "calls.txt"));
  // The simulated device created the erased image, and no call reached the recorder.
  EXPECT_TRUE(FileExists(config / "flash.img"));
}

// cutimage-cli copied into a folder with the maker's library beside it downloads
// through that library; a broken one in the folder it runs in is never touched.
TEST(VendorLibrary, TheProgramLoadsTheLibraryBesideItself) {
  TempDir program;
  TempDir work;
  // Copies the CLI into its own folder, with the recording library beside it and a non-library
  // file of the same name in the folder the CLI runs in.
  const std::string cli = JoinPath(program.path(), FileNamePart(CUTIMAGE_CLI_PATH));
  std::filesystem::copy_file(NativePath(CUTIMAGE_CLI_PATH), NativePath(cli));
  PlantLibrary(program.path());
  WriteText(work / kVendorLibraryName, "not a library");
  WriteText(work / "usb_cam770.ini", "");
  WriteBytes(work / "a.bin", {0x5A});
  EnvironmentGuard record{"USB_CAM_RECORD_FILE", work / "calls.txt"};
  testing::ProcessResult result =
      testing::RunProcess(cli, {"download", "a.bin", "--sector", "1", "--config-dir", work.path()}, work.path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // An exit code of 0 with empty stderr shows the broken file was never loaded; window=0 in the
  // log because the CLI passes no status line.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadLog(work / "calls.txt"),
            "Load_IniFile " + (work / "usb_cam770.ini") + "\n"
            "DnloadBuffer2Flash address=00000200 length=1 window=0 bytes=5A" + ZeroHex(1024) + "\n");
}

TEST(VendorLibrary, OnlyAnAbsolutePathIsLoaded) {
  CurrentDirectoryGuard guard;
  TempDir dir;
  PlantLibrary(dir.path());
  ASSERT_TRUE(EnterDirectory(dir.path()));
  std::string error;
  // A bare file name is refused, with this exact message, even though the file is present in the
  // current directory.
  EXPECT_EQ(OpenVendorLibrary(kVendorLibraryName, error), nullptr);
  EXPECT_EQ(error, std::string("Can not load ") + kVendorLibraryName +
                       ": the device library is only loaded by its full path");
  error.clear();
  EXPECT_NE(OpenVendorLibrary(dir / kVendorLibraryName, error), nullptr);
  EXPECT_EQ(error, "");
}

TEST(VendorLibrary, AnUnusableLibraryBesideTheProgramFailsEveryCall) {
  TempDir program;
  WriteText(program / kVendorLibraryName, "not a library");
  std::string problem;
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(program.path(), &problem);
  // An unloadable library still gives a device object, and the reason goes into problem.
  ASSERT_NE(device, nullptr);
  // rfind with position 0 checks that problem begins with the prefix.
  EXPECT_EQ(problem.rfind("Can not load " + (program / kVendorLibraryName) + ": ", 0), 0u) << problem;
  FakeWindow window;
  uint8_t buffer[1024] = {};
  EXPECT_EQ(device->Load_IniFile(program / "usb_cam770.ini"), kDeviceUnavailable);
  EXPECT_EQ(device->DnloadBuffer2Flash(buffer, 0, 0, window), kDeviceUnavailable);
  // Each call fails with kDeviceUnavailable, and the simulated flash is not used in its place.
  EXPECT_FALSE(FileExists(program / "flash.img"));
}

}  // namespace
}  // namespace cutimage
