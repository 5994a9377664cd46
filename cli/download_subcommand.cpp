/*
 * Registers the download subcommand. It takes either a file with an optional sector or a file
 * number from the configuration. The parsed values fill a shared DownloadRequest, which the
 * returned closure passes to DownloadFile with a console window.
 */
#include "cli/download_subcommand.h"

#include <memory>
#include <string>

#include "cli/cli_window.h"
#include "cli/exit_status.h"
#include "pipeline/file_commands.h"

namespace cutimage {
namespace {

struct DownloadOptions {
  DownloadRequest request;
  std::string configDir = ".";
};

}  // namespace

std::function<std::optional<int>()> AddDownloadSubcommand(CLI::App& app) {
  auto options = std::make_shared<DownloadOptions>();
  DownloadRequest& request = options->request;
  CLI::App* command =
      app.add_subcommand("download", "Write FILE into the device's flash at sector x 512 (DownToFlash)");
  CLI::Option* file = command->add_option("file", request.file, "The file to download (FileName)");
  CLI::Option* fromIni = command->add_option(
      "--from-ini", request.fileNo,
      "Download file number HEXNO of section DownLoad of CutImage.ini: keys File<n> and Add<n> (GetFromIni)");
  command->add_option("--sector", request.sector, "The first sector, hexadecimal (Sector (Hex)); default 0")
      ->excludes(fromIni);
  // Neither FILE nor --sector may be given with --from-ini; CLI11 rejects either combination while
  // parsing.
  file->excludes(fromIni);
  command->add_option("--config-dir", options->configDir,
                      "Folder of usb_cam770.ini and CutImage.ini (default: the current directory)");
  command->footer(
      "Examples:\n"
      "  A file into the flash at sector 0x10, byte address 0x2000:\n"
      "    cutimage-cli download samples/glyphs000.bin --sector 10 --config-dir samples\n"
      "  File1 of section DownLoad of samples/CutImage.ini, at its sector Add1:\n"
      "    cutimage-cli download --from-ini 1 --config-dir samples\n");
  // The callback runs as part of the parse. Leaving out both FILE and --from-ini therefore throws
  // a usage error before DownloadFile is reached, since RequiredError is a ParseError.
  command->callback([options] {
    const DownloadRequest& given = options->request;
    if (given.file.empty() && given.fileNo.empty()) throw CLI::RequiredError("FILE or --from-ini");
  });
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    CliWindow window;
    return DownloadFile(window, options->request, options->configDir) ? kExitOk : kExitFailed;
  };
}

}  // namespace cutimage
