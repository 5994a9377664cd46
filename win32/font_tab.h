// The Windows preview's Font tab: a font file and the sheet's options, the glyphs
// they give drawn as the Glyphs tab draws glyphs (rendered on a thread of its own,
// a moment after the last change), and Make sheet. What the boxes mean, when to
// render and what to show are the core's FontTabModel, as in the Qt window; this
// tab keeps the controls, the timer and the thread.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "pipeline/picture_palette.h"
#include "pipeline/preview/font_tab_model.h"
#include "win32/native_window.h"
#include "win32/preview_canvas.h"
#include "win32/prompter.h"

namespace cutimage::win32 {

class FontTab final : public NativeWindow {
 public:
  FontTab(HWND parent, Prompter& prompter);
  ~FontTab() override;
  PreviewCanvas& Canvas() const { return *canvas_; }

  // The colours of the glyphs: the main window's palette, greys without one.
  void SetPalette(const PicturePalette& palette);
  // Called with the boxes when Make sheet is clicked.
  std::function<void(const FontTabBoxes&)> onMakeSheet;
  // Called when the glyphs or the line below them changed.
  std::function<void()> onChanged;

  FontTabBoxes Boxes() const;
  const std::string& Summary() const { return model_.Summary(); }
  std::string FontDescription() const;
  // True from a change until its glyphs are shown.
  bool Rendering() const { return model_.Rendering(); }

  // The controls' ids, children of Handle().
  static constexpr int kFontId = 1;
  static constexpr int kChooseFontId = 2;
  static constexpr int kSizeId = 3;
  static constexpr int kBitsId = 4;
  static constexpr int kCellId = 5;
  static constexpr int kColumnsId = 6;
  static constexpr int kTextId = 7;
  static constexpr int kRangesId = 8;
  static constexpr int kTextFileId = 9;
  static constexpr int kChooseTextFileId = 10;
  static constexpr int kStrictId = 11;
  static constexpr int kMakeSheetId = 12;
  static constexpr int kDescriptionId = 13;
  static constexpr int kCanvasId = 14;

 private:
  // The latest rendering, left by its thread for the window's.
  struct Mailbox {
    std::mutex lock;
    std::optional<FontRendered> rendered;
  };

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  void LayOut();
  void Command(int id, int code);
  void OptionsChanged();
  void Render();
  void Rendered();
  std::string Text(int id) const;

  Prompter& prompter_;
  FontTabModel model_;
  std::unique_ptr<PreviewCanvas> canvas_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
};

}  // namespace cutimage::win32
