// Saves the README's pictures of the preview window (scripts/screenshot runs it):
// the sample sheet under a grid typed half a glyph too low, whose bottom row
// leaves the picture, then the glyphs of the cut with the right numbers. Runs in a
// folder that holds the sample's CutImage.ini, usb_cam770.ini and glyphs.bmp,
// driving the real main window as a user would.
//
//   preview_screenshot GRID.png GLYPHS.png
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <memory>

#include "app/cut_image_dlg.h"
#include "app/dialog_builder.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/tests/scripted_prompter.h"
#include "app/window_picture.h"
#include "device/simulated_flash.h"
#include "platform/controls.h"

namespace control = cutimage::control;
using cutimage::app::CCutImageDlg;
using cutimage::app::PreviewWindow;
using cutimage::app::testing::ScriptedPrompter;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kUsage = 2;

void TypeNumbers(CCutImageDlg& dialog, std::initializer_list<std::pair<int, const char*>> boxes) {
  for (const auto& [id, text] : boxes) static_cast<QLineEdit*>(dialog.Control(id))->setText(QString::fromLatin1(text));
}

void Click(CCutImageDlg& dialog, int id) { static_cast<QAbstractButton*>(dialog.Control(id))->click(); }

// The window made just large enough for what its current tab shows; twice, as the
// text below the view takes more lines in a narrower window.
void FitToView(PreviewWindow& preview) {
  const cutimage::app::PreviewCanvas& canvas = preview.CurrentCanvas();
  const cutimage::Zoom zoom = canvas.CurrentZoom();
  const QSize content(int(canvas.View()->Width(zoom)), int(canvas.View()->Height(zoom)));
  for (int pass = 0; pass < 2; ++pass) {
    preview.resize(preview.size() + content - canvas.maximumViewportSize());
    QApplication::processEvents();
  }
}

bool Save(PreviewWindow& preview, const char* path) {
  FitToView(preview);
  if (cutimage::app::WindowPicture(preview).save(QString::fromLocal8Bit(path), "PNG")) return true;
  std::fprintf(stderr, "preview_screenshot: can not write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: preview_screenshot GRID.png GLYPHS.png\n");
    return kUsage;
  }
  QApplication application(argc, argv);
  QApplication::setFont(cutimage::app::DialogFont());
  auto prompter = std::make_unique<ScriptedPrompter>();
  prompter->chosenFiles.push_back("glyphs.bmp");
  ScriptedPrompter& script = *prompter;
  CCutImageDlg dialog(std::make_unique<cutimage::SimulatedFlash>(), std::move(prompter));
  dialog.show();
  PreviewWindow& preview = dialog.Preview();

  Click(dialog, control::kSelectSourceButton);
  TypeNumbers(dialog, {{control::kFontWidthBox, "16"}, {control::kFontHeightBox, "16"}, {control::kColNumBox, "16"},
                       {control::kRowNumBox, "6"}, {control::kOffsetXBox, "0"}, {control::kOffsetYBox, "8"}});
  if (!preview.isVisible() || !Save(preview, argv[1])) return kExitFailed;

  TypeNumbers(dialog, {{control::kOffsetYBox, "0"}});
  Click(dialog, control::k1BitRadio);
  Click(dialog, control::kCompressCheck);
  Click(dialog, control::kCutImageButton);
  if (!script.messages.empty() || !preview.ShowingGlyphs()) {
    std::fprintf(stderr, "preview_screenshot: the cut of glyphs.bmp failed\n");
    return kExitFailed;
  }
  return Save(preview, argv[2]) ? kExitOk : kExitFailed;
}
