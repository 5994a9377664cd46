// The command line front end: the program's own flags, a subcommand for each of the
// window's commands, and the dispatch to the one the arguments name.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cut_subcommand.h"
#include "cli/decompress_subcommand.h"
#include "cli/download_subcommand.h"
#include "cli/exit_status.h"
#include "cli/inspect_subcommand.h"
#include "cli/export_subcommand.h"
#include "cli/render_subcommand.h"
#ifdef CUTIMAGE_WITH_FONTS
#include "cli/place_subcommand.h"
#include "cli/sheet_subcommand.h"
#endif
#include "cutimage_version.h"
#include "platform/console.h"

namespace cutimage {
namespace {

// What CLI11 says of a parse that ends the program (help, version, a usage error),
// through the console writer; its exit status.
int Exit(const CLI::App& app, const CLI::ParseError& error) {
  std::ostringstream out, err;
  const int status = app.exit(error, out, err);
  WriteText(stdout, out.str());
  WriteText(stderr, err.str());
  return status;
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

  const std::vector<std::function<std::optional<int>()>> subcommands = {
      AddCutSubcommand(app),
      AddDecompressSubcommand(app),
      AddDownloadSubcommand(app),
      AddInspectSubcommand(app),
      AddRenderSubcommand(app),
      AddExportSubcommand(app),
#ifdef CUTIMAGE_WITH_FONTS
      AddSheetSubcommand(app, arguments.empty() ? std::string("cutimage-cli") : arguments[0]),
      AddPlaceSubcommand(app, arguments.empty() ? std::string("cutimage-cli") : arguments[0]),
#endif
  };

  if (arguments.size() <= 1) {  // no arguments: the help, not a usage error
    WriteText(stdout, app.help());
    return kExitOk;
  }
  std::vector<const char*> argumentPointers;
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
  } catch (const CLI::CallForHelp& e) {
    return Exit(app, e);
  } catch (const CLI::CallForAllHelp& e) {
    return Exit(app, e);
  } catch (const CLI::CallForVersion& e) {
    return Exit(app, e);
  } catch (const CLI::ParseError& e) {
    Exit(app, e);
    return kExitUsage;
  }
  for (const std::function<std::optional<int>()>& run : subcommands) {
    if (const std::optional<int> status = run()) return *status;
  }
  return kExitUsage;
}

}  // namespace cutimage
