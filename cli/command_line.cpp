// The command line front end, a thin layer over the window's commands: parses the
// arguments and runs the command they name.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_window.h"
#include "cli/config_files.h"
#include "cli/inspect_command.h"
#include "cli/render_command.h"
#ifdef CUTIMAGE_WITH_FONTS
#include "cli/sheet_command.h"
#endif
#include "cutimage_version.h"
#include "device/device_library.h"
#include "device/program_directory.h"
#include "image/palette.h"
#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "pipeline/decompress_command.h"
#include "pipeline/download_command.h"
#include "pipeline/file_commands.h"
#include "platform/console.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct CutOptions {
  std::string source;
  int width = 0, height = 0, cols = 0, rows = 0, offsetX = 0, offsetY = 0;
  int bits = 4;
  bool compress = false;
  bool split = false;  // --split
  bool noSplit = false;
};

int RunCut(const CutOptions& options, const std::string& configDir) {
  CliWindow window;
  CutRequest request;
  request.Grid = {options.width, options.height, options.cols, options.rows};
  request.OffsetX = options.offsetX;
  request.OffsetY = options.offsetY;
  request.Bits = options.bits;
  request.Compress = options.compress;
  std::optional<bool> split;
  if (options.split || options.noSplit) split = options.split;
  return CutFile(window, options.source, request, configDir, split) ? kExitOk : kExitFailed;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
  CLI::App app{"CutImage: turns a 16-colour BMP sheet of glyphs into font data files (.bin) and C sources.",
               "cutimage-cli"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("cutimage-cli ") + kVersion, "Print the version and exit");
  // The overview; each command's --help shows its own options and examples.
  app.footer("Each command's options and examples: cutimage-cli COMMAND --help\n");

  // A repeated option takes its last value, so a script can append an override.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  std::string configDir = ".";
  CutOptions cut;
  CLI::App* cutCommand = app.add_subcommand("cut", "Cut the glyph grid out of SOURCE.bmp (the CutImage button)");
  cutCommand->add_option("source", cut.source, "The 16-colour source bitmap (SourceFile)")->required();
  cutCommand->add_option("--width", cut.width, "Glyph width in pixels, 1 to 255 (FontWidth)")->required();
  cutCommand->add_option("--height", cut.height, "Glyph height in pixels, 1 to 255 (FontHeight)")->required();
  cutCommand->add_option("--cols", cut.cols, "Glyphs per row (Col Num)")->required();
  cutCommand->add_option("--rows", cut.rows, "Rows of glyphs (Row Num)")->required();
  cutCommand->add_option("--offset-x", cut.offsetX, "First column of the grid, even (Offset X)")->default_val(0);
  cutCommand->add_option("--offset-y", cut.offsetY, "First row of the grid, from the top (Offset Y)")->default_val(0);
  cutCommand->add_option("--bits", cut.bits, "Bits per pixel of the font data (1Bit, 2Bits, 4Bits)")
      ->check(CLI::IsMember({1, 2, 4}))
      ->default_val(4);
  cutCommand->add_flag("--compress", cut.compress, "Run-length code the font data (Compress)");
  CLI::Option* split = cutCommand->add_flag("--split", cut.split, "More than 256 glyphs: files of at most 256 glyphs (default; "
                                                       "answers Yes to \"Is the length of the target bin file "
                                                       "limited in 256 ?\")");
  CLI::Option* noSplit = cutCommand->add_flag("--no-split", cut.noSplit, "More than 256 glyphs: one file (answers No)");
  split->excludes(noSplit);
  cutCommand->add_option("--config-dir", configDir, "Folder of CutImage.ini (default: the current directory)");
  cutCommand->footer(
      "Examples:\n"
      "  The sample sheet, 6 rows of 16 glyphs of 16 x 16 pixels, at 1 bit and run-length coded:\n"
      "    cutimage-cli cut samples/glyphs.bmp --width 16 --height 16 --cols 16 --rows 6 --bits 1 --compress "
      "--config-dir samples\n"
      "  The 1327 rows of 16 glyphs that the sheet command drew from Unifont, in files of 256 glyphs:\n"
      "    cutimage-cli cut cjk.bmp --width 16 --height 16 --cols 16 --rows 1327 --bits 1 --split --compress\n");

  std::string decompressFile;
  CLI::App* decompressCommand =
      app.add_subcommand("decompress", "Decompress FILE.bin in place and write its C source anew (DeCompress)");
  decompressCommand->add_option("file", decompressFile, "A compressed font data file")->required();
  decompressCommand->add_option("--config-dir", configDir, "Folder of CutImage.ini (default: the current directory)");
  decompressCommand->footer(
      "Examples:\n"
      "  The sample's compressed font data file back to plain pixels, with its C source:\n"
      "    cutimage-cli decompress samples/glyphs000.bin\n");

  DownloadRequest download;
  CLI::App* downloadCommand = app.add_subcommand(
      "download", "Write FILE into the device's flash at sector x 512 (DownToFlash)");
  CLI::Option* downloadFile = downloadCommand->add_option("file", download.file, "The file to download (FileName)");
  CLI::Option* fromIni = downloadCommand->add_option(
      "--from-ini", download.fileNo,
      "Download file number HEXNO of section DownLoad of CutImage.ini: keys File<n> and Add<n> (GetFromIni)");
  downloadCommand->add_option("--sector", download.sector, "The first sector, hexadecimal (Sector (Hex)); default 0")
      ->excludes(fromIni);
  downloadFile->excludes(fromIni);
  downloadCommand->add_option("--config-dir", configDir,
                              "Folder of usb_cam770.ini and CutImage.ini (default: the current directory)");
  downloadCommand->footer(
      "Examples:\n"
      "  A file into the flash at sector 0x10, byte address 0x2000:\n"
      "    cutimage-cli download samples/glyphs000.bin --sector 10 --config-dir samples\n"
      "  File1 of section DownLoad of samples/CutImage.ini, at its sector Add1:\n"
      "    cutimage-cli download --from-ini 1 --config-dir samples\n");
  downloadCommand->callback([&] {
    if (download.file.empty() && download.fileNo.empty()) throw CLI::RequiredError("FILE or --from-ini");
  });

  InspectOptions inspect;
  CLI::App* inspectCommand = AddInspectCommand(app, inspect);
  const auto runRender = AddRenderCommand(app);
#ifdef CUTIMAGE_WITH_FONTS
  const auto runSheet = AddSheetCommand(app, arguments.empty() ? std::string("cutimage-cli") : arguments[0]);
#endif

  if (arguments.size() <= 1) {  // no arguments: the help, not a usage error
    std::printf("%s", app.help().c_str());
    return kExitOk;
  }
  std::vector<const char*> argumentPointers;
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }

  if (cutCommand->parsed()) return RunCut(cut, configDir);
  if (decompressCommand->parsed()) {
    CliWindow window;
    return DecompressFile(window, decompressFile, configDir) ? kExitOk : kExitFailed;
  }
  if (downloadCommand->parsed()) {
    CliWindow window;
    return DownloadFile(window, download, configDir) ? kExitOk : kExitFailed;
  }
  if (inspectCommand->parsed()) return RunInspect(inspect);
  if (const std::optional<int> status = runRender()) return *status;
#ifdef CUTIMAGE_WITH_FONTS
  if (const std::optional<int> status = runSheet()) return *status;
#endif
  return kExitUsage;
}

}  // namespace cutimage
