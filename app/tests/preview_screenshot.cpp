// Saves the manual's pictures of the preview window (scripts/screenshot runs it):
// the sample sheet under a grid typed half a glyph too low, whose bottom row
// leaves the picture, then the glyphs of the cut with the right numbers, then the
// Font tab with a line of DejaVu Sans at 20 pixels, 1 bit, and its sample line as
// the camera will draw it, then the sheet being
// edited: a cell selected, a stroke drawn, the pointer over a glyph. Runs in a
// folder that holds the sample's CutImage.ini, usb_cam770.ini and glyphs.bmp,
// driving the real main window as a user would (the sheet's file is not saved).
//
//   preview_screenshot GRID.png GLYPHS.png FONT.png EDIT.png
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "app/cut_image_dlg.h"
#include "app/dialog_builder.h"
#include "app/edit_tool_bar.h"
#include "app/font_tab.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/source_tab.h"
#include "app/tests/scripted_prompter.h"
#include "app/window_picture.h"
#include "device/simulated_flash.h"
#include "platform/controls.h"

namespace control = cutimage::control;
using cutimage::app::CCutImageDlg;
using cutimage::app::FontTab;
using cutimage::app::PreviewWindow;
using cutimage::app::testing::ScriptedPrompter;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kUsage = 2;
constexpr qint64 kRenderPatienceMilliseconds = 30000;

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

// The sheet in the editor at 300 %: the cell of "A" selected, a grey stroke (colour
// 2) under the "0", the pointer over the "B".
bool ShowEditing(PreviewWindow& preview) {
  constexpr int kZoom = 3;
  preview.findChild<QTabWidget*>()->setCurrentIndex(int(cutimage::PreviewTab::Source));
  cutimage::app::SourceTab& tab = preview.Source();
  tab.Tools().EditButton().click();
  if (!tab.Editing()) return false;
  tab.Canvas().SetZoom({kZoom, 1});
  QWidget* canvas = tab.Canvas().viewport();
  const auto at = [](int x, int y) { return QPoint(x * kZoom + 1, y * kZoom + 1); };
  tab.Tools().ToolButton(cutimage::EditTool::Select).click();
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at(16 + 8, 32 + 8));
  tab.Tools().ToolButton(cutimage::EditTool::Pencil).click();
  tab.Tools().SwatchButton(2).click();
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at(2, 30));
  QTest::mouseMove(canvas, at(8, 30));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at(13, 30));
  QTest::mouseMove(canvas, at(32 + 8, 32 + 8));
  return true;
}

bool Save(PreviewWindow& preview, const char* path) {
  FitToView(preview);
  if (cutimage::app::WindowPicture(preview).save(QString::fromLocal8Bit(path), "PNG")) return true;
  std::fprintf(stderr, "preview_screenshot: can not write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: preview_screenshot GRID.png GLYPHS.png FONT.png EDIT.png\n");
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
  if (!Save(preview, argv[2])) return kExitFailed;

  preview.ShowFontTab();
  FontTab& font = preview.Font();
  font.FontBox().setText(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  font.SizeBox().setValue(20);
  font.TextBox().setPlainText(QStringLiteral("Hello, Camera! Exposure +1.0EV"));
  font.RangesBox().setText(QStringLiteral("0x30-0x39"));
  font.SampleBox().setText(QStringLiteral("Exposure +1.0EV"));
  QElapsedTimer waited;
  waited.start();
  while (font.Rendering() && waited.elapsed() < kRenderPatienceMilliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (font.Rendering() || font.Canvas().View() == nullptr) {
    std::fprintf(stderr, "preview_screenshot: the Font tab showed no glyphs: %s\n", font.Summary().c_str());
    return kExitFailed;
  }
  if (!Save(preview, argv[3])) return kExitFailed;

  if (!ShowEditing(preview)) {
    std::fprintf(stderr, "preview_screenshot: the editor did not open glyphs.bmp\n");
    return kExitFailed;
  }
  return Save(preview, argv[4]) ? kExitOk : kExitFailed;
}
