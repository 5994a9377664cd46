// The pixel editor of the "Source and grid" tab, the same in every window: the
// sheet being edited (a SheetEditor), the tool and the colour index chosen, the
// selection and the clipboard, and what a press, a drag, a release, a key or a
// tool button does with them. A front end turns its mouse, touch and keys into
// these calls (pointer positions in picture pixels, as its canvas maps them), draws
// View() with the canvas it already has, redraws what each call answers, and puts
// ClipboardText() on its platform's clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "edit/cell_transforms.h"
#include "edit/clipboard.h"
#include "edit/selection.h"
#include "pipeline/preview/source_preview.h"
#include "pipeline/sheet_editor.h"
#include "platform/result.h"

namespace cutimage {

enum class EditTool { Pencil, Line, Rectangle, FilledRectangle, Fill, Select };
enum class PointerButton { Left, Right };  // right: the background, index 0

// The operations of the tool bar's buttons and their keys.
enum class EditCommand {
  Undo,
  Redo,
  Copy,
  Cut,
  FlipHorizontal,
  FlipVertical,
  Rotate180,
  Rotate90,
  ShiftLeft,
  ShiftRight,
  ShiftUp,
  ShiftDown,
  Invert,
  Clear,
  AddRow,
};

// A key of the editor and what it does: a tool, or a command. Keys are written as
// the windows' menus write them ("P", "Ctrl+Z", "Ctrl+Shift+Z"); Save (Ctrl+S),
// Paste (Ctrl+V) and the Edit toggle (E) are the front ends' own, since they need
// the platform's clipboard and file chooser.
struct EditShortcut {
  const char* keys;
  std::optional<EditTool> tool;
  std::optional<EditCommand> command;
};
const std::vector<EditShortcut>& EditShortcuts();

// What a call did: the picture pixels to redraw (the canvas maps them to display
// pixels), or why nothing was done.
struct EditOutcome {
  Redraw redraw;
  std::string problem;  // for the status line; empty when all went well
  bool selectionChanged = false;  // the selection's outline moved: redraw its old and new place
};

class SheetEditSession {
 public:
  // Opens the source at path for editing, with the boxes' grid unless the
  // character map beside it gives one (then the front end writes Request() into the
  // boxes). A recovery file is found, not restored: see Editor().Recovery().
  static Result<SheetEditSession> Open(const std::string& path, const CutRequest& boxes);

  SheetEditor& Editor() { return *editor_; }
  const SheetEditor& Editor() const { return *editor_; }
  // What the canvas shows while editing: the edited pixels with the grid, always,
  // and the selection's outline. Valid as long as the session.
  const SourcePreview& View() const { return *view_; }

  // The six boxes changed: the grid follows (no edit of the sheet).
  void SetGrid(const CutRequest& request);
  // The toggle "as the device gets them": the pixels through the cut's remapping
  // with the palette and Flag of the CutImage.ini in configDir, in that palette;
  // off: the sheet's own indices in its own colours.
  void ShowDevicePixels(bool on, const std::string& configDir);
  // A recovery file was restored (or anything else replaced the sheet's pixels,
  // colours or size): the view follows.
  void SheetReplaced() { UpdateView(); }

  void SetTool(EditTool tool);
  EditTool Tool() const { return tool_; }
  // The index the left button draws with (0 to 15).
  void SetIndex(uint8_t index);
  uint8_t Index() const { return index_; }

  // The pointer, in picture pixels from the sheet's top left (outside it too).
  EditOutcome PointerDown(PixelPoint point, PointerButton button);
  EditOutcome PointerMove(PixelPoint point);  // a drag when a button is down; else nothing changes
  EditOutcome PointerUp(PixelPoint point);
  // A tool button or key; operations on cells act on the selection, or on the cell
  // under the last press when nothing is selected.
  EditOutcome Run(EditCommand command);
  // Paste: text from the platform's clipboard (ClipboardText's format), into the
  // selected cell (or the first of the selected cells), else at the last press.
  EditOutcome Paste(const std::string& clipboardText);
  // "Import picture into cell...": a PNG, BMP or SVG file drawn into the selected
  // cell (the first of the selected cells), else the cell under the last press; a
  // picture dropped at a point goes into the cell under it. Drawn as place draws
  // with its defaults (pipeline/cell_import.h), one undo step; a picture that cannot
  // be read or does not fit is the problem, and nothing changes.
  EditOutcome ImportPicture(std::span<const uint8_t> bytes, const std::string& name,
                            std::optional<PixelPoint> droppedAt = std::nullopt);
  EditOutcome ImportPictureFile(const std::string& path, std::optional<PixelPoint> droppedAt = std::nullopt);
  // What Copy or Cut put on the clipboard, as text; empty before the first.
  const std::string& ClipboardText() const { return clipboardText_; }

  const std::optional<Selection>& CurrentSelection() const { return selection_; }
  // "Glyph 37: U+0045 E" for the cell under point; "" outside the grid.
  std::string PointerText(PixelPoint point) const;
  // "*" while the sheet differs from its file: the window's title shows it.
  std::string ChangedMark() const { return editor_->Edit().Changed() ? "*" : ""; }

 private:
  explicit SheetEditSession(SheetEditor editor);
  EditOutcome Select(Selection pixels, PixelPoint point);
  EditOutcome SetSelection(std::optional<Selection> selection);
  Selection Target() const;
  // The cell a picture goes into (dropped at a point, else the selection's, else the
  // last press's), drawn by draw as one undo step; refused when there is none.
  using DrawIntoCell = std::function<Result<Redraw>(SheetEdit& sheet, int bits, int64_t glyph)>;
  EditOutcome ImportInto(std::optional<PixelPoint> droppedAt, const DrawIntoCell& draw);
  void UpdateView();

  // Both held apart, so that the view's pointer to the sheet survives a move.
  std::unique_ptr<SheetEditor> editor_;
  std::unique_ptr<SourcePreview> view_;
  std::optional<ColorMap> deviceMap_;
  std::optional<Palette16> devicePalette_;
  EditTool tool_ = EditTool::Pencil;
  uint8_t index_ = 1;
  std::optional<PointerButton> pressed_;
  PixelPoint pressedAt_;
  PixelPoint lastPress_;
  std::optional<Selection> selection_;
  std::string clipboardText_;
};

}  // namespace cutimage
