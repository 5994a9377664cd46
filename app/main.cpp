// CutImage: the window program.
#include <cstdio>
#include <cstring>

#include "app/cut_image_app.h"
#include "cutimage_version.h"

namespace {

// Printed by --help.
constexpr const char* kHelp =
    "Usage: CutImage [SOURCE.bmp] [--screenshot FILE]\n"
    "The CutImage window: cuts a 16-colour BMP sheet of glyphs into font data files (.bin) and C sources,\n"
    "decompresses them, and downloads files into the device's flash. It reads CutImage.ini and\n"
    "usb_cam770.ini from the folder it starts in. SOURCE.bmp opens as the source, as if chosen with \"...\".\n"
    "\n"
    "Options:\n"
    "  --screenshot FILE  Open the window, save a picture of it to FILE (PNG) and exit\n"
    "  --help             Print this help and exit\n"
    "  --version          Print the version and exit\n";

}  // namespace

// Every argument is checked for --help and --version, and the first one found decides: "CutImage
// a.bmp --version" prints the version. Other arguments, the source and --screenshot among them, go
// to the app.
int main(int argc, char** argv) {
  // Answered before Qt starts, so that they need no display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("CutImage %s\n", cutimage::kVersion);
      return 0;
    }
  }
  // The app gets argc and argv unchanged, and InitInstance's result becomes the exit code.
  cutimage::app::CCutImageApp app(argc, argv);
  return app.InitInstance();
}
