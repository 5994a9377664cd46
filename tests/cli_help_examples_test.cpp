// Every example each command's --help shows, run as a user would copy it: in a
// scratch folder holding a copy of the samples, the commands in the order a user
// follows them (a sheet from a font, its cut, then what reads the cut's files).
// What an example takes for granted without making it (a menu's text, a folder of
// configuration, a sheet named in another command's help) is made first. An example
// that no longer works fails, with its output.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "image/png_writer.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ProcessResult;
using testing::RunCli;
using testing::TempDir;
using Arguments = std::vector<std::string>;

// The words of a command line as the shell splits it: spaces apart, "..." one word.
Arguments ShellWords(const std::string& line) {
  Arguments words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// The examples of a command's help: its lines "    cutimage-cli ...", without the program's name.
std::vector<Arguments> ExamplesOf(const std::string& command) {
  const ProcessResult help = RunCli({command, "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  std::vector<Arguments> examples;
  const std::string mark = "    cutimage-cli ";
  for (size_t at = help.out.find(mark); at != std::string::npos; at = help.out.find(mark, at + 1)) {
    const size_t end = help.out.find('\n', at);
    examples.push_back(ShellWords(help.out.substr(at + mark.size(), end - at - mark.size())));
  }
  return examples;
}

// Makes a sheet with args and cuts it as the sheet command says, in folder.
void MakeSheetAndCut(const std::string& folder, const Arguments& args, const std::string& configDir) {
  const ProcessResult sheet = RunCli(args, folder);
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  const std::string cutLine = sheet.out.substr(sheet.out.rfind("cutimage-cli cut "));
  Arguments cut = ShellWords(cutLine.substr(0, cutLine.find('\n')));
  cut.erase(cut.begin());  // the program's name
  cut.insert(cut.end(), {"--config-dir", configDir});
  const ProcessResult result = RunCli(cut, folder);
  ASSERT_EQ(result.exitCode, 0) << result.err;
}

struct Step {
  std::string command;                                          // whose examples run
  std::function<void(const std::string& folder)> madeBefore;  // what the examples take for granted
};

TEST(CliHelpExamples, EveryExampleWorksInAFolderWithTheSamples) {
  TempDir folder;
  std::filesystem::copy(std::string(CUTIMAGE_SOURCE_DIR) + "/samples", folder / "samples");
  // A menu's texts, and a folder with a palette.
  testing::WriteText(folder / "menu.txt", "Menu\nSettings: Café, Größe\nÜber 菜单\n");
  testing::WriteText(folder / "menu-texts.txt", "Menu\r\nCafé\n");
  std::filesystem::create_directory(folder / "firmware");
  std::filesystem::copy_file(folder / "samples/CutImage.ini", folder / "firmware/CutImage.ini");

  const std::vector<Step> steps = {
      // sheet's last example reads a raw 16 x 16 dot matrix in GB 2312 order (any bytes of whole glyphs are
      // one: gb16st's first zones) and a menu saved as GBK ("菜单 设置").
      {"sheet",
       [](const std::string& folder) {
         std::vector<uint8_t> song = testing::ReadBytes("/usr/share/fonts/X11/misc/gb16st.pcf.gz");
         song.resize(16 * 94 * 32);
         testing::WriteBytes(folder + "/song16.bin", song);
         testing::WriteBytes(folder + "/menu-gbk.txt",
                             {0xB2, 0xCB, 0xB5, 0xA5, 0x20, 0xC9, 0xE8, 0xD6, 0xC3, 0x0D, 0x0A});
       }},
      // place's examples draw an SVG battery into the menu's sheet, a list of icons
      // into a new sheet, and a PNG logo.
      {"place",
       [](const std::string& folder) {
         const std::string battery =
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 12'><rect x='1' y='1' width='20' "
             "height='10' fill='none' stroke='white' stroke-width='2'/><rect x='21' y='4' width='3' height='4' "
             "fill='white'/><rect x='3' y='3' width='8' height='6' fill='white'/></svg>";
         testing::WriteText(folder + "/battery.svg", battery);
         RgbaPicture logo;
         logo.width = logo.height = 40;
         for (uint32_t i = 0; i < 40 * 40; ++i) logo.pixels.insert(logo.pixels.end(), {uint8_t(i % 40 * 6), 90, 200, 255});
         std::string error;
         ASSERT_TRUE(WriteRgbaPng(folder + "/logo.png", logo, error)) << error;
         testing::WriteText(folder + "/icons.txt", "# status icons\nU+E000 battery.svg\nCELL 5 logo.png\n");
       }},
      {"cut", nullptr},
      {"decompress", nullptr},
      {"download", nullptr},
      {"inspect", nullptr},
      // render's third example draws with a map menu.txt, a sheet's, and its font data; its fourth with
      // sheet's outlined osd.bmp, cut, over a camera's frame of 640 x 360 (mid grey).
      {"render",
       [](const std::string& folder) {
         MakeSheetAndCut(folder,
                         {"sheet", "--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--size", "14",
                          "--chars", "0x20-0x7E,0xC0-0xFF", "--config-dir", "firmware", "menu.bmp"},
                         "firmware");
         MakeSheetAndCut(folder,
                         {"sheet", "--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--size", "20",
                          "--chars", "0x20-0x7E", "--bits", "2", "--ink", "1", "--outline", "3", "--config-dir",
                          "firmware", "osd.bmp"},
                         "firmware");
         const RgbaPicture frame{640, 360, std::vector<uint8_t>(640 * 360 * 4, 0x80)};
         std::string error;
         ASSERT_TRUE(WriteRgbaPng(folder + "/frame.png", frame, error)) << error;
       }},
      // export's examples write the font of a sheet ascii.txt, cut at 1 bit.
      {"export",
       [](const std::string& folder) {
         MakeSheetAndCut(folder,
                         {"sheet", "--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--size", "20",
                          "--chars", "0x20-0x7E", "ascii.bmp"},
                         ".");
       }},
  };
  for (const Step& step : steps) {
    if (step.madeBefore) {
      SCOPED_TRACE("making what " + step.command + "'s examples need");
      step.madeBefore(folder.path());
      if (::testing::Test::HasFatalFailure()) return;
    }
    const std::vector<Arguments> examples = ExamplesOf(step.command);
    EXPECT_FALSE(examples.empty()) << step.command << "'s help shows no example";
    for (const Arguments& example : examples) {
      std::string line = "cutimage-cli";
      for (const std::string& word : example) line += " " + word;
      SCOPED_TRACE(line);
      const ProcessResult result = RunCli(example, folder.path());
      EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    }
  }
}

}  // namespace
}  // namespace cutimage
