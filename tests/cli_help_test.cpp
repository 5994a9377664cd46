// cutimage-cli's help as a new user reads it: a short overview, and each command's
// own options and examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace cutimage {
namespace {

using testing::ProcessResult;
using testing::RunCli;

struct Command {
  std::string name;
  // The four spaces of indent and the trailing newline make the search match a whole example line.
  std::string example;  // a line its help shows
};

// The list is built once, on the first call; sheet is listed only in builds defining
// CUTIMAGE_WITH_FONTS, so its help is checked only there.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"cut",
       "    cutimage-cli cut samples/glyphs.bmp --width 16 --height 16 --cols 16 --rows 6 --bits 1 --compress "
       "--config-dir samples\n"},
      {"decompress", "    cutimage-cli decompress samples/glyphs000.bin\n"},
      {"download", "    cutimage-cli download --from-ini 1 --config-dir samples\n"},
      {"inspect", "    cutimage-cli inspect samples/glyphs000.bin --ascii --glyph 33\n"},
      {"render", "    cutimage-cli render menu.txt --text-file menu-texts.txt --config-dir firmware menu.png\n"},
#ifdef CUTIMAGE_WITH_FONTS
      {"sheet",
       "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 14 --chars-file menu.txt "
       "--bits 2 menu_glyphs.bmp\n"},
#endif
  };
  return commands;
}

// Whether text shows an example of the command: its name after the program's.
bool ShowsAnExampleOf(const std::string& text, const std::string& command) {
  // The space after the name means that only a command line with something following it counts;
  // the overview's "cutimage-cli COMMAND --help" matches no command.
  return text.find("cutimage-cli " + command + " ") != std::string::npos;
}

TEST(CliHelp, EachCommandShowsItsOwnExamplesAndNoOtherCommands) {
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    const ProcessResult help = RunCli({command.name, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("\nExamples:\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(command.example), std::string::npos) << help.out;
    // A help that shows another command's example line fails here, so each help stays about its
    // own command.
    for (const Command& other : Commands()) {
      if (other.name != command.name) {
        EXPECT_FALSE(ShowsAnExampleOf(help.out, other.name)) << other.name;
      }
    }
  }
}

TEST(CliHelp, TheOverviewNamesEveryCommandAndWhereItsExamplesAre) {
  // The overview is checked both without arguments and with --help.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"--help"}}) {
    SCOPED_TRACE(args.empty() ? "no arguments" : args[0]);
    const ProcessResult overview = RunCli(args);
    EXPECT_EQ(overview.exitCode, 0);
    EXPECT_NE(overview.out.find("cutimage-cli COMMAND --help"), std::string::npos) << overview.out;
    for (const Command& command : Commands()) {
      // Each command name must start an overview line, indented two spaces and followed by a
      // space, while the overview shows none of the commands' examples.
      EXPECT_NE(overview.out.find("\n  " + command.name + " "), std::string::npos) << command.name;
      EXPECT_FALSE(ShowsAnExampleOf(overview.out, command.name)) << command.name;
    }
  }
}

}  // namespace
}  // namespace cutimage
