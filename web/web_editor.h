// The pixel editor of the page's "Source and grid" canvas: a SheetEditSession on
// the preview's source file in the module's memory, driven by the page's pointer,
// keys and buttons through its worker. Pointer positions and redraws are display
// pixels of the canvas, at the zoom the canvas was opened with; a redraw is the
// RGBA of the rectangle a call changed, so that a stroke repaints what it touched.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/preview/preview_view.h"
#include "pipeline/preview/sheet_edit_session.h"

namespace cutimage {

// The editor's keys ([{keys: "Ctrl+Z", tool: null, command: "undo"}, ...]), with the
// names the page gives tools and commands.
emscripten::val EditKeys();

class WebEditor {
 public:
  // Opens the sheet at path with the boxes' grid and bit depth ({width, height,
  // cols, rows, offsetX, offsetY, bits}, as typed), at the zoom that fits the view.
  // {problem (or null), warnings, request (the grid and bit depth for the boxes when
  // the character map gave them, else null), recoveryQuestion (or null), zoom}.
  emscripten::val Open(const std::string& path, const emscripten::val& boxes, int viewWidth, int viewHeight);
  void Close() { session_.reset(); }
  bool IsOpen() const { return session_.has_value(); }

  void SetBoxes(const emscripten::val& boxes);
  // A tool by the page's name of it: "pencil", "line", "rectangle", "filled-rectangle",
  // "fill", "select".
  void SetTool(const std::string& tool);
  void SetIndex(int index);
  // The toggle "as the device gets them", with the CutImage.ini in configDir.
  void ShowDevicePixels(bool on, const std::string& configDir);
  // The sheet's colour table as "#rrggbb", for the swatches.
  emscripten::val Palette() const;

  // Each answers {problem, rect: {x, y, width, height} display pixels or null, all:
  // the whole canvas to redraw since its size changed}.
  emscripten::val PointerDown(int x, int y, bool right);
  emscripten::val PointerMove(int x, int y);
  emscripten::val PointerUp(int x, int y);
  // A command by the page's name of it ("undo", "flip-horizontal", "add-row", ...).
  emscripten::val Run(const std::string& command);
  emscripten::val Paste(const std::string& text);
  // "Import picture into cell...": the bytes of a PNG, BMP or SVG file named name
  // into the selected cell (or the cell pressed last), or dropped at {x, y} (display
  // pixels; null: not dropped) into the cell under it, as place draws it.
  emscripten::val ImportPicture(const std::string& name, const emscripten::val& bytes, const emscripten::val& at);
  std::string ClipboardText() const { return session_->ClipboardText(); }
  std::string PointerText(int x, int y) const;
  bool Changed() const { return session_ && session_->Editor().Edit().Changed(); }

  // The RGBA of a display rectangle, cut to the canvas: {x, y, width, height, pixels}.
  emscripten::val Draw(int x, int y, int width, int height);
  int CanvasWidth() const;
  int CanvasHeight() const;

  // Saves the sheet over its file, or to path, which becomes its file: the problem, or "".
  std::string Save();
  std::string SaveAs(const std::string& path);
  // Before a cut (what "cut") or closing the sheet ("close"): with unsaved changes
  // the editor's question and what comes of answer ("yes" saves, "no", "cancel"; ""
  // only asks): {question (or null), go: the cut or the closing may go on, messages}.
  emscripten::val Before(const std::string& what, const std::string& answer);
  // The question asked on opening, answered: Yes restores the changes it holds.
  // {problem (or null), request: the restored grid and bit depth for the boxes}.
  emscripten::val RestoreRecovery();
  void DeclineRecovery() { session_->Editor().DeclineRecovery(); }
  // The unsaved changes written to their file when due: {written, path}; path is
  // null once there are none (the file is gone).
  emscripten::val KeepChanges();

 private:
  emscripten::val Outcome(const EditOutcome& outcome);

  std::optional<SheetEditSession> session_;
  Zoom zoom_;
  int viewWidth_ = 1;  // the canvas is at most the view: the page's frame scrolls no further
  int viewHeight_ = 1;
  std::vector<uint8_t> numbers_;  // a draw's colour numbers, then its RGBA pixels
  std::vector<uint8_t> rgba_;
};

}  // namespace cutimage
