#include "app/cut_image_app.h"

#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/cut_image_dlg.h"
#include "app/dialog_builder.h"
#include "app/prompter.h"
#include "app/window_picture.h"
#include "device/device_library.h"
#include "device/program_directory.h"

namespace cutimage::app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

std::unique_ptr<DeviceLibrary> OpenDevice() {
  std::string problem;
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(ProgramDirectory(), &problem);
  if (!problem.empty()) std::fprintf(stderr, "CutImage: %s\n", problem.c_str());
  return device;
}

int SaveScreenshot(CCutImageDlg& dialog, const QString& path) {
  dialog.show();
  QApplication::processEvents();
  if (!WindowPicture(dialog).save(path, "PNG")) {
    std::fprintf(stderr, "CutImage: can not write %s\n", path.toLocal8Bit().constData());
    return kExitFailed;
  }
  return kExitOk;
}

// The first argument that is no option: the bitmap to open with ("Open with").
QString SourceArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QStringLiteral("--screenshot")) {
      ++i;  // and its file
    } else if (!arguments[i].startsWith(QStringLiteral("--"))) {
      return arguments[i];
    }
  }
  return {};
}

}  // namespace

CCutImageApp::CCutImageApp(int& argc, char** argv) : application_(argc, argv) {
  // Message boxes and file choosers show paths that may hold Chinese characters.
  QApplication::setFont(DialogFont());
}

int CCutImageApp::InitInstance() {
  CCutImageDlg dialog(OpenDevice(), std::make_unique<PlatformPrompter>());
  const QStringList arguments = QApplication::arguments();
  const qsizetype screenshot = arguments.indexOf(QStringLiteral("--screenshot"));
  if (screenshot >= 0 && screenshot + 1 < arguments.size()) return SaveScreenshot(dialog, arguments[screenshot + 1]);
  if (const QString source = SourceArgument(arguments); !source.isEmpty()) {
    // Once the window shows, so that a refusal's message box stands over it.
    QTimer::singleShot(0, &dialog, [&dialog, source] { dialog.OpenSource(source.toStdString()); });
  }
  dialog.exec();
  return kExitOk;
}

}  // namespace cutimage::app
