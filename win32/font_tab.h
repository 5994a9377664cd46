// The Windows preview's Font tab: font files and the sheet's options, the glyphs
// they give drawn as the Glyphs tab draws glyphs (rendered on a thread of its own,
// a moment after the last change) with a sample line below them as the camera
// draws it, and Make sheet. What the boxes mean, when to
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
  // The sample line's bitmap as kSampleViewId shows it; null when none is shown.
  HBITMAP SampleBitmap() const { return sampleBitmap_; }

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
  static constexpr int kInkId = 15;
  static constexpr int kOutlineId = 16;
  static constexpr int kOutlineWidthId = 17;
  static constexpr int kShadowId = 18;
  static constexpr int kShadowOffsetId = 19;
  static constexpr int kEncodingId = 20;
  static constexpr int kRawId = 21;
  static constexpr int kRawOrderId = 22;
  static constexpr int kTextEncodingId = 23;
  static constexpr int kSampleId = 24;
  static constexpr int kSamplePictureId = 25;
  static constexpr int kChooseSamplePictureId = 26;
  static constexpr int kNoSamplePictureId = 27;
  static constexpr int kSampleViewId = 28;  // a static showing the sample line's bitmap, hidden without one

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
  void ShowSample();
  std::string Text(int id) const;

  int labelTextWidth_ = 0;  // the widest label's text, in pixels
  Prompter& prompter_;
  FontTabModel model_;
  std::unique_ptr<PreviewCanvas> canvas_;
  HBITMAP sampleBitmap_ = nullptr;  // shown by kSampleViewId
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
};

}  // namespace cutimage::win32
