// The child of the kill test (sheet_editor_window_test): opens the main window in
// the current folder on the sheet named, starts editing it in the preview, draws a
// pencil line of index 9 from (9, 2) to (13, 2) with the mouse, says "recovery
// written" on its output once the recovery file is there, and waits to be killed.
//
//   edit_until_killed SHEET.bmp
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/cut_image_dlg.h"
#include "app/edit_tool_bar.h"
#include "app/source_tab.h"
#include "app/tests/editing_fixture.h"
#include "app/tests/scripted_prompter.h"
#include "device/simulated_flash.h"
#include "pipeline/sheet_recovery.h"
#include "platform/paths.h"

namespace {

constexpr int kUsage = 2;
constexpr int kNotKilled = 3;
constexpr int kPollMilliseconds = 20;
constexpr int kPatienceMilliseconds = 30000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: edit_until_killed SHEET.bmp\n");
    return kUsage;
  }
  QApplication application(argc, argv);
  auto owned = std::make_unique<cutimage::app::testing::ScriptedPrompter>();
  cutimage::app::testing::ScriptedPrompter& prompter = *owned;
  cutimage::app::CCutImageDlg dialog(std::make_unique<cutimage::SimulatedFlash>(), std::move(owned));
  dialog.show();
  const std::string sheet = cutimage::AbsolutePath(argv[1]);

  QTimer::singleShot(0, &dialog, [&] {
    cutimage::app::SourceTab& tab = cutimage::app::testing::StartEditing(dialog, prompter, sheet);
    tab.Tools().SwatchButton(9).click();
    cutimage::app::testing::DragThrough(tab, {{9, 2}, {11, 2}, {13, 2}});
  });
  const QString recovery = QString::fromStdString(cutimage::RecoveryPathBeside(sheet));
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!QFile::exists(recovery)) return;
    poll.stop();
    std::printf("recovery written\n");
    std::fflush(stdout);
  });
  poll.start(kPollMilliseconds);
  // A test that never kills it must not leave it running.
  QTimer::singleShot(kPatienceMilliseconds, [] { std::_Exit(kNotKilled); });
  return dialog.exec();
}
