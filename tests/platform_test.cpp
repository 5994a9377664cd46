/*
 * Tests the platform layer against scratch folders from TempDir: reading integers the way the
 * dialogs do, looking up INI sections and keys, reporting why a file cannot be read, building and
 * joining paths, and replacing a file atomically. The atomic-write test installs a process-wide
 * fault hook that makes one chosen step fail, and must clear it with nullptr before the final real
 * write and before any later test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text_fields.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// The table fixes the rules: leading spaces or tabs are skipped, digits are read up to the first
// non-digit, a leading '+' gives 0, and any value outside int32 gives 0 rather than a clamped
// value. For example, "2147483648" is one past INT32_MAX and reads as 0.
TEST(ReadDialogInt, ReadsLikeTheDialogsIntegerRead) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"", 0},           {"12", 12},          {"  12", 12},         {"12abc", 12},        {"-7", -7},
      {"abc", 0},        {"-", 0},            {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"2147483648", 0}, {"-2147483649", 0},  {"99999999999999999999", 0}, {"+5", 0},   {"\t3", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDialogInt(c.text), c.expected) << '"' << c.text << '"';
  // Five thousand nines overflow any fixed-width type, so this checks that the result is 0 and
  // does not wrap.
  EXPECT_EQ(ReadDialogInt(std::string(5000, '9')), 0);
}

TEST(ProfileRead, IntegersAndStringsWithDefaults) {
  TempDir dir;
  const std::string ini = dir / "CutImage.ini";
  // The text mixes CRLF and LF endings, a lower-case section name, spaces around keys, a repeated
  // COLOR00 and a second [PALETTE] section, so each lookup below checks one parsing rule.
  WriteText(ini,
            "; comment\r\n"
            "[Other]\r\n"
            "COLOR00=1\r\n"
            "[palette]\r\n"
            "  color00 = +65280 ; green\r\n"
            "COLOR01=0x1F\r\n"
            "COLOR02=abc\r\n"
            "COLOR03=-5\n"
            "COLOR00=7\n"
            "Name = \"a b\" \n"
            "Plain =  text ; kept \n"
            "[PALETTE]\n"
            "COLOR04=9\n");
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "COLOR00", 42), 65280);  // first key wins, case ignored
  // The expected 0 shows that hexadecimal is not recognised: only the leading 0 is read, and the
  // 'x' stops it.
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "COLOR01", 42), 0);
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "COLOR02", 42), 42);      // no digits: default
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "COLOR03", 42), -5);
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "COLOR04", 42), 42);      // only the first section counts
  EXPECT_EQ(GetProfileInt(ini, "PALETTE", "Missing", 42), 42);
  EXPECT_EQ(GetProfileInt(ini, "NoSection", "COLOR00", 42), 42);
  EXPECT_EQ(GetProfileInt(dir / "missing.ini", "PALETTE", "COLOR00", 42), 42);
  EXPECT_EQ(GetProfileString(ini, "PALETTE", "Name", "x"), "a b");
  // A string value keeps " ; kept", so ';' starts no comment inside a value, while the integer
  // read on "+65280 ; green" stops at the space after the digits.
  EXPECT_EQ(GetProfileString(ini, "PALETTE", "Plain", "x"), "text ; kept");
  EXPECT_EQ(GetProfileString(ini, "PALETTE", "Missing", "x"), "x");
  // A missing file returns the default unchanged, even when that default is empty.
  EXPECT_EQ(GetProfileString(dir / "missing.ini", "PALETTE", "Name", ""), "");
}

TEST(ProfileRead, AByteOrderMarkBeforeTheFirstSectionIsSkipped) {
  std::string_view value;
  ASSERT_TRUE(FindProfileValue("\xEF\xBB\xBF[DownLoad]\r\nFile1=a.bin\r\n", "DownLoad", "File1", value));
  EXPECT_EQ(value, "a.bin");
  // A single byte before the byte order mark means the header is no longer seen as a section, so
  // the key is not found.
  EXPECT_FALSE(FindProfileValue("x\xEF\xBB\xBF[DownLoad]\r\nFile1=a.bin\r\n", "DownLoad", "File1", value));
}

TEST(ProfileRead, LargeValuesKeepTheirLow32Bits) {
  int32_t value = 0;
  // 4294967295 is 2^32 - 1, whose low 32 bits read as -1 in two's complement, and 2^32 leaves 0.
  // Unlike ReadDialogInt, overflow here keeps the low bits instead of giving 0.
  ASSERT_TRUE(ParseProfileInt("4294967295", value));
  EXPECT_EQ(value, -1);
  ASSERT_TRUE(ParseProfileInt("4294967296", value));
  EXPECT_EQ(value, 0);
}

// A file that cannot be read leaves the system's reason in errno, for the message.
TEST(ReadWholeFile, AFileThatCannotBeReadTellsWhy) {
  TempDir dir;
  WriteText(dir / "notes.txt", "text");
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir / "missing.bin", "No such file or directory"},
      {dir.path(), "Is a directory"},
#ifndef _WIN32
      {dir / "notes.txt/font.bin", "Not a directory"},  // Windows finds no such path
      {"/dev/zero", "Invalid argument"},                 // a device is never read: it might never end
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes;
    // errno is cleared before each call, so the check sees the reason this call set and not one
    // left over from the previous call.
    errno = 0;
    EXPECT_EQ(ReadWholeFile(c.path, bytes), ReadStatus::CannotOpen);
    EXPECT_EQ(FileErrorText(errno), c.reason);
    errno = 0;
    // FileOpensForReading must fail for the same paths as ReadWholeFile and with the same reason.
    EXPECT_FALSE(FileOpensForReading(c.path));
    EXPECT_EQ(FileErrorText(errno), c.reason);
  }
  EXPECT_TRUE(FileOpensForReading(dir / "notes.txt"));
}

// Every file is written through WriteFileAtomically: a failure at any step is
// named with its file and reason, leaves the old file as it was and no scratch file.
TEST(AbsolutePath, AFolderEndsWithoutASeparatorSoThatNamesJoinToIt) {
  TempDir dir;
  const std::string folder = AbsolutePath(dir.path());
  // "sub" is never created, so AbsolutePath must reach the same folder for "dir/." and
  // "dir/sub/.." without the folder existing.
  for (const std::string& spelling : {JoinPath(dir.path(), "."), JoinPath(JoinPath(dir.path(), "sub"), "..")}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(AbsolutePath(spelling), folder);
  }
  // A folder without a trailing separator lets JoinPath add exactly one separator.
  EXPECT_NE(folder.back(), kPathSeparator);
}

TEST(JoinPath, PutsOneSeparatorBetweenFolderAndName) {
  const std::string separator(1, kPathSeparator);
  struct Case {
    std::string folder, joined;
  } cases[] = {
      {"fonts", "fonts" + separator + "a.ttf"},
      {separator, separator + "a.ttf"},  // the root
      {"fonts" + separator, "fonts" + separator + "a.ttf"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, "a.ttf"), c.joined) << c.folder;
}

TEST(WriteFileAtomically, AFailedWriteKeepsTheOldFile) {
  struct Case {
    FileStep step;
    FaultAction action;
    std::string reason;
  } cases[] = {
      {FileStep::Create, FaultAction::Fail, "cannot create it"},
      {FileStep::Write, FaultAction::Fail, "Input/output error"},
      {FileStep::Write, FaultAction::ShortWrite, "short write"},
      {FileStep::Write, FaultAction::NoSpace, "No space left on device"},
      {FileStep::Close, FaultAction::Fail, "Input/output error"},
      {FileStep::Rename, FaultAction::Fail, "cannot rename the scratch file over it"},
  };
  TempDir dir;
  const std::string path = dir / "font000.bin";
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteBytes(path, old);
  for (const Case& c : cases) {
    // Only the chosen step gets the case's fault; every other step runs normally. c is captured by
    // reference, and the hook is replaced on each iteration.
    SetFileFaultHook([&c](FileStep step, const std::string&) { return step == c.step ? c.action : FaultAction::None; });
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::vector<uint8_t>(100, 7), error)) << c.reason;
    EXPECT_EQ(error, "Can not write file " + path + ": " + c.reason);
    EXPECT_EQ(ReadBytes(path), old);
    // After any failure only the original file remains, so no scratch file is left behind.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"font000.bin"});
  }
  // The hook is global, so it is cleared before the real write and for the tests that follow.
  SetFileFaultHook(nullptr);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>(100, 7), error)) << error;
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>(100, 7));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"font000.bin"});
}

}  // namespace
}  // namespace cutimage
