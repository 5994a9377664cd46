// The Font tab's decisions, the same in every window: its boxes read into the
// sheet's options (one reading of empty and malformed text), when a change is
// rendered (a moment after the last one, an older rendering dropped), and what the
// tab shows: the glyphs, the line below them and the font's description. A window
// keeps the widgets, the timer and the thread, and asks this model.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/cut_state.h"
#include "pipeline/picture_palette.h"
#include "pipeline/preview/font_preview.h"
#include "pipeline/sheet_command.h"
#include "platform/result.h"

namespace cutimage {

// The tab's boxes as typed.
struct FontTabBoxes {
  std::string font;  // a font file, or several in fallback order separated by kFontSeparator
  std::string size;
  std::string bits;  // "1", "2" or "4"
  std::string text;
  std::string ranges;
  std::string textFile;
  std::string cell;
  std::string columns;
  std::string ink;           // an entry, empty: the one that stands out most from the background
  std::string outline;       // an entry, empty: none
  std::string outlineWidth;  // "1" or "2", empty: 1
  std::string shadow;        // an entry, empty: none
  std::string shadowOffset;  // "DX,DY", empty: 1,1
  bool strict = false;
  std::string encoding;      // of a BDF or PCF font instead of its registry, and of a raw file
  std::string raw;           // "WxH": the font is a raw dot-matrix file; empty: a font file
  std::string rawOrder;      // row-msb (empty), row-lsb, column-msb; left out for a font file
  std::string textEncoding;  // the text file's legacy encoding, when it has no byte order mark
  std::string sample;         // a line drawn with the sheet as the camera draws it; empty: none
  std::string samplePicture;  // a PNG picture the sample line is drawn onto a copy of; empty: none
};

// Between the fonts of the Font box: "a.ttf;b.ttf".
inline constexpr char kFontSeparator = ';';

// The font files of a Font box, in fallback order: each trimmed, the empty ones left out.
std::vector<std::string> FontPaths(const std::string& box);
// The fonts chosen as the Font box holds them.
std::string FontBoxText(const std::vector<std::string>& paths);

// One rendering: asked on the window's thread, run on any other.
struct FontRenderJob {
  int generation = 0;
  SheetOptions options;
  PicturePalette palette;
  std::string sample;
  std::string samplePicture;
  std::string problem;  // set: nothing to render, for this reason
};
struct FontRendered {
  int generation = 0;
  std::unique_ptr<FontPreview> preview;  // or, when null, why not:
  std::string problem;
  std::unique_ptr<SampleLine> sample;    // null: no sample line
  std::vector<std::string> sampleNotes;  // what the sample line lacks, or why there is none
};

class FontTabModel {
 public:
  // Typing goes on for a moment: a change is rendered once the boxes rest this long.
  static constexpr int kRenderDelayMilliseconds = 300;
  static constexpr int kDefaultSize = 16;

  // The options the boxes give; the message of the first box that does not read.
  // An empty Font box gives no font.
  static Result<SheetOptions> ReadOptions(const FontTabBoxes& boxes);

  // The colours of the glyphs: the main window's palette, greys without one. A
  // change: the window starts its delay.
  void SetPalette(const PicturePalette& palette);
  // A box changed: the window (re)starts its delay of kRenderDelayMilliseconds.
  void Changed();
  // The delay passed: the rendering to run off the window's thread. With no font, or
  // a box that does not read, it renders nothing and says why.
  FontRenderJob DelayPassed(const FontTabBoxes& boxes);
  // The rendering itself, on any thread.
  static FontRendered Render(const FontRenderJob& job);
  // A rendering finished. False when a change came since (its own rendering comes):
  // nothing changes. Otherwise Shown() and Summary() are its, and previous holds
  // what was shown before, for the window to let go of once its canvas shows the new.
  bool Finished(FontRendered rendered, std::unique_ptr<FontPreview>& previous);

  // True from a change until its glyphs, or why there are none, are shown.
  bool Rendering() const { return pending_; }
  const FontPreview* Shown() const { return shown_.get(); }
  // The sample line as the camera's screen shows it, alone or over its picture;
  // null when none is shown.
  const SampleLine* Sample() const { return sample_.get(); }
  // The line below the glyphs: what they are and what the fonts lack, what the
  // sample line lacks, or why nothing is shown.
  const std::string& Summary() const { return summary_; }
  // Each font's name and the sizes it can be drawn at, or why it cannot be read: a
  // line a font.
  const std::string& FontDescription() const { return fontDescription_; }

 private:
  PicturePalette palette_;
  std::unique_ptr<FontPreview> shown_;
  std::unique_ptr<SampleLine> sample_;
  std::string summary_ = "No font yet: choose one with the \"...\" beside Font";
  std::string fontDescription_;
  int generation_ = 0;  // of the last change: a rendering of an older one is dropped
  bool pending_ = false;
};

// The windows' Make sheet with the tab's boxes: a box that does not read, or no
// font, is said in a message; otherwise MakeSheetAsSource. True when the sheet is
// the source now.
bool MakeSheetFromBoxes(CutState& state, const FontTabBoxes& boxes);

}  // namespace cutimage
