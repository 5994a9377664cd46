/*
 * Turns pointer events, tool choices and commands into edits of one SheetEditor's SheetEdit, and
 * keeps a SourcePreview showing that sheet in step. A press records the button and the point. The
 * chosen tool then decides what happens: pencil and fill draw at once, line and rectangles draw on
 * release, and select changes the selection. Commands and paste act on the selection, else on the
 * cell or pixel under the last press. Each call answers an EditOutcome, and UpdateView is rerun
 * after anything that changes the sheet's size, grid or shown colours. Any open pencil stroke is
 * ended before tool changes, commands and imports.
 */
#include "pipeline/preview/sheet_edit_session.h"

#include <algorithm>
#include <utility>

#include "edit/clipboard_text.h"
#include "edit/drawing.h"
#include "image/bmp16.h"
#include "image/palette.h"
#include "pipeline/cell_import.h"

namespace cutimage {
namespace {

// An outcome with only a problem for the status line and an empty redraw area.
EditOutcome Refused(const std::string& problem) {
  EditOutcome outcome;
  outcome.problem = problem;
  return outcome;
}

// A drawing result becomes an outcome: an error becomes the problem, otherwise its redraw area is
// passed on.
EditOutcome Done(const Result<Redraw>& redraw) {
  if (!redraw) return Refused(redraw.error());
  EditOutcome outcome;
  outcome.redraw = *redraw;
  return outcome;
}

// Only the commands that act on whole cells map to a CellTransform. Every other command gives
// nullopt, so Run handles it in its own switch.
std::optional<CellTransform> TransformOf(EditCommand command) {
  switch (command) {
    case EditCommand::FlipHorizontal: return CellTransform::FlipHorizontal;
    case EditCommand::FlipVertical: return CellTransform::FlipVertical;
    case EditCommand::Rotate180: return CellTransform::Rotate180;
    case EditCommand::Rotate90: return CellTransform::Rotate90Clockwise;
    case EditCommand::ShiftLeft: return CellTransform::ShiftLeft;
    case EditCommand::ShiftRight: return CellTransform::ShiftRight;
    case EditCommand::ShiftUp: return CellTransform::ShiftUp;
    case EditCommand::ShiftDown: return CellTransform::ShiftDown;
    case EditCommand::Clear: return CellTransform::Clear;
    default: return std::nullopt;
  }
}

}  // namespace

// Built once, on the first call. Redo has two keys, while Rotate180, Rotate90 and AddRow have none
// here and are reached only through Run.
const std::vector<EditShortcut>& EditShortcuts() {
  static const std::vector<EditShortcut> shortcuts = {
      {"P", EditTool::Pencil, std::nullopt},
      {"L", EditTool::Line, std::nullopt},
      {"R", EditTool::Rectangle, std::nullopt},
      {"Shift+R", EditTool::FilledRectangle, std::nullopt},
      {"F", EditTool::Fill, std::nullopt},
      {"S", EditTool::Select, std::nullopt},
      {"Ctrl+Z", std::nullopt, EditCommand::Undo},
      {"Ctrl+Y", std::nullopt, EditCommand::Redo},
      {"Ctrl+Shift+Z", std::nullopt, EditCommand::Redo},
      {"Ctrl+C", std::nullopt, EditCommand::Copy},
      {"Ctrl+X", std::nullopt, EditCommand::Cut},
      {"H", std::nullopt, EditCommand::FlipHorizontal},
      {"V", std::nullopt, EditCommand::FlipVertical},
      {"Left", std::nullopt, EditCommand::ShiftLeft},
      {"Right", std::nullopt, EditCommand::ShiftRight},
      {"Up", std::nullopt, EditCommand::ShiftUp},
      {"Down", std::nullopt, EditCommand::ShiftDown},
      {"I", std::nullopt, EditCommand::Invert},
      {"Del", std::nullopt, EditCommand::Clear},
  };
  return shortcuts;
}

// An editor that cannot open the file passes its error on. Otherwise the session takes the editor
// by move.
Result<SheetEditSession> SheetEditSession::Open(const std::string& path, const CutRequest& boxes) {
  Result<SheetEditor> editor = SheetEditor::Open(path, boxes);
  if (!editor) return Fail(editor.error());
  return SheetEditSession(std::move(*editor));
}

SheetEditSession::SheetEditSession(SheetEditor editor) : editor_(std::make_unique<SheetEditor>(std::move(editor))) {
  // The view draws the sheet's pixels; its picture gives the colour table only.
  Bmp16Image picture;
  picture.Palette = editor_->Edit().Palette();
  view_ = std::make_unique<SourcePreview>(std::move(picture));
  // Points the view at the sheet and lays the request's grid over the sheet's current size.
  UpdateView();
}

// The device map and palette are handed over by value, so any change to them needs this call
// again. The grid is recomputed over the sheet's present width and height, so cells a resize left
// hanging outside are marked.
void SheetEditSession::UpdateView() {
  view_->ShowEdited(&editor_->Edit(), deviceMap_, devicePalette_);
  view_->SetGrid(GridOverPicture(editor_->Request(), editor_->Edit().Width(), editor_->Edit().Height()));
}

// Changes the sheet's own grid, which GlyphAt reads for selection, paste and import targets, then
// refreshes the view.
void SheetEditSession::SetGrid(const CutRequest& request) {
  editor_->Edit().SetGrid(GridOfRequest(request));
  UpdateView();
}

// Both are cleared first, so turning the toggle off returns to the sheet's own indices. When it is
// on, the palette is loaded before the map because the map is built from it.
void SheetEditSession::ShowDevicePixels(bool on, const std::string& configDir) {
  deviceMap_.reset();
  devicePalette_.reset();
  if (on) {
    devicePalette_ = LoadPaletteConfig(configDir);
    deviceMap_ = CutColorMap(ReadPaletteFlag(configDir), editor_->Edit().Palette(), *devicePalette_);
  }
  UpdateView();
}

// Switching tools mid-drag ends the stroke and drops the press, so the release that follows does
// nothing.
void SheetEditSession::SetTool(EditTool tool) {
  if (pressed_) editor_->Edit().EndStroke();
  pressed_.reset();
  tool_ = tool;
}

// Values beyond the range are masked with kHighestIndex, not refused.
void SheetEditSession::SetIndex(uint8_t index) { index_ = index & kHighestIndex; }

// A press that never saw its release leaves a stroke open, and the new press closes it. The right
// button draws index 0. pressedAt_ anchors shapes and drags, and lastPress_ outlives the press for
// Target, Paste and imports.
EditOutcome SheetEditSession::PointerDown(PixelPoint point, PointerButton button) {
  SheetEdit& sheet = editor_->Edit();
  if (pressed_) sheet.EndStroke();
  pressed_ = button;
  pressedAt_ = point;
  lastPress_ = point;
  const uint8_t index = button == PointerButton::Left ? index_ : 0;
  switch (tool_) {
    case EditTool::Pencil:
      return Done(sheet.BeginStroke(point, index));
    case EditTool::Fill:
      // Fill acts at once, so the press is dropped and the following move and release are ignored.
      pressed_.reset();
      return Done(FloodFill(sheet, point, index));
    case EditTool::Select:
      // A click starts as a one-pixel selection, which Select widens to the cell under it.
      return Select(SelectPixels(point, point), point);
    case EditTool::Line:
    case EditTool::Rectangle:
    case EditTool::FilledRectangle:
      return {};  // drawn on release, from the press to there
  }
  return {};
}

EditOutcome SheetEditSession::PointerMove(PixelPoint point) {
  // Hovering changes nothing. Line and the rectangles show no shape while dragging and are drawn
  // only on release.
  if (!pressed_) return {};
  if (tool_ == EditTool::Pencil) {
    EditOutcome outcome;
    outcome.redraw = editor_->Edit().ContinueStroke(point);
    return outcome;
  }
  if (tool_ == EditTool::Select) return Select(SelectPixels(pressedAt_, point), point);
  return {};
}

EditOutcome SheetEditSession::PointerUp(PixelPoint point) {
  if (!pressed_) return {};
  // The button is read before pressed_ is cleared. Shapes run from pressedAt_ to the release
  // point.
  const uint8_t index = *pressed_ == PointerButton::Left ? index_ : 0;
  pressed_.reset();
  SheetEdit& sheet = editor_->Edit();
  switch (tool_) {
    case EditTool::Pencil: {
      EditOutcome outcome;
      outcome.redraw = sheet.ContinueStroke(point);
      // The last segment reaches the release point before the stroke is closed.
      sheet.EndStroke();
      return outcome;
    }
    case EditTool::Line:
      return Done(DrawLine(sheet, pressedAt_, point, index));
    case EditTool::Rectangle:
      return Done(DrawRectangle(sheet, pressedAt_, point, index, RectangleStyle::Outline));
    case EditTool::FilledRectangle:
      return Done(DrawRectangle(sheet, pressedAt_, point, index, RectangleStyle::Filled));
    case EditTool::Select:
      return Select(SelectPixels(pressedAt_, point), point);
    case EditTool::Fill:
      return {};
  }
  return {};
}

// A click on one pixel selects its cell; a drag, the cells between (inside the
// grid) or the rectangle of pixels (outside it).
EditOutcome SheetEditSession::Select(Selection pixels, PixelPoint point) {
  // If the press is on glyph 4 and point is on glyph 9, the selection becomes cells 4 to 9. If
  // both are on 4, it is that one cell. If either is off the grid, the pixel rectangle stands.
  const SheetGrid& grid = editor_->Edit().Grid();
  const std::optional<int64_t> first = GlyphAt(grid, pressedAt_);
  const std::optional<int64_t> last = GlyphAt(grid, point);
  Selection selection = pixels;
  if (first && last) selection = *first == *last ? SelectCell(*first) : SelectCells(*first, *last);
  return SetSelection(selection);
}

// The redraw area unites the old and new selections' bounds, so the old outline is erased and the
// new one drawn. A selection that AreasOf refuses adds no area, and as the new selection it leaves
// no outline.
EditOutcome SheetEditSession::SetSelection(std::optional<Selection> selection) {
  EditOutcome outcome;
  outcome.selectionChanged = true;
  if (selection_) {
    if (Result<SelectedAreas> old = AreasOf(editor_->Edit(), *selection_)) outcome.redraw.area = old->bounds;
  }
  selection_ = selection;
  std::optional<PixelRect> outline;
  if (selection_) {
    if (Result<SelectedAreas> areas = AreasOf(editor_->Edit(), *selection_)) {
      outline = areas->bounds;
      outcome.redraw.area = Unite(outcome.redraw.area, areas->bounds);
    }
  }
  view_->SetOutline(outline);
  return outcome;
}

// What a cell operation acts on: the selection, else the cell under the last press.
Selection SheetEditSession::Target() const {
  if (selection_) return *selection_;
  // Off the grid, the last press point becomes a one-pixel selection.
  if (const std::optional<int64_t> glyph = GlyphAt(editor_->Edit().Grid(), lastPress_)) return SelectCell(*glyph);
  return SelectPixels(lastPress_, lastPress_);
}

EditOutcome SheetEditSession::Run(EditCommand command) {
  SheetEdit& sheet = editor_->Edit();
  // A command pressed mid-drag ends the stroke, and the later release is ignored.
  if (pressed_) {
    sheet.EndStroke();
    pressed_.reset();
  }
  if (const std::optional<CellTransform> transform = TransformOf(command)) {
    // All nine whole-cell transforms go through one call on the target.
    return Done(TransformSelection(sheet, Target(), *transform));
  }
  switch (command) {
    case EditCommand::Undo:
    case EditCommand::Redo: {
      EditOutcome outcome;
      outcome.redraw = command == EditCommand::Undo ? sheet.Undo() : sheet.Redo();
      // An undo or redo that changed the sheet's size needs the view's size and grid recomputed.
      // An empty redraw is taken to mean the history had no step in that direction.
      if (outcome.redraw.resized) UpdateView();
      if (outcome.redraw.Empty()) outcome.problem = command == EditCommand::Undo ? "Nothing to undo" : "Nothing to redo";
      return outcome;
    }
    case EditCommand::Copy: {
      Result<SheetClipboard> copied = CopySelection(sheet, Target());
      if (!copied) return Refused(copied.error());
      // Only the text is kept; the front end puts it on the platform's clipboard.
      clipboardText_ = cutimage::ClipboardText(*copied);
      return {};
    }
    case EditCommand::Cut: {
      Result<CutOutcome> cut = CutSelection(sheet, Target());
      if (!cut) return Refused(cut.error());
      clipboardText_ = cutimage::ClipboardText(cut->clipboard);
      EditOutcome outcome;
      outcome.redraw = cut->redraw;
      return outcome;
    }
    case EditCommand::Invert:
      return Done(InvertSelection(sheet, Target()));
    case EditCommand::AddRow: {
      EditOutcome outcome = Done(sheet.AddCellRows(1));
      // Rerun whatever AddCellRows answered, so the view takes the sheet's height as it now
      // stands.
      UpdateView();
      return outcome;
    }
    default:
      return {};
  }
}

// A cell selection pastes into its lower-numbered glyph and a pixel selection at its top left.
// With no selection, the paste goes into the cell under the last press, else at that pixel. A
// selection that AreasOf refuses stops the paste even when it is made of cells.
EditOutcome SheetEditSession::Paste(const std::string& clipboardText) {
  Result<SheetClipboard> clipboard = ParseClipboardText(clipboardText);
  if (!clipboard) return Refused("The clipboard holds no pixels of CutImage: " + clipboard.error());
  SheetEdit& sheet = editor_->Edit();
  if (selection_) {
    Result<SelectedAreas> areas = AreasOf(sheet, *selection_);
    if (!areas) return Refused(areas.error());
    if (selection_->kind == Selection::Kind::Cells) {
      return Done(PasteIntoCell(sheet, *clipboard, std::min(selection_->firstGlyph, selection_->lastGlyph)));
    }
    return Done(PasteAt(sheet, *clipboard, {areas->bounds.x, areas->bounds.y}));
  }
  if (const std::optional<int64_t> glyph = GlyphAt(sheet.Grid(), lastPress_)) {
    return Done(PasteIntoCell(sheet, *clipboard, *glyph));
  }
  return Done(PasteAt(sheet, *clipboard, lastPress_));
}

// A drop point outside the grid is refused even when a cell is selected, because the drop point
// alone decides. A pixel selection uses the cell under its top-left corner.
EditOutcome SheetEditSession::ImportInto(std::optional<PixelPoint> droppedAt, const DrawIntoCell& draw) {
  const SheetGrid& grid = editor_->Edit().Grid();
  std::optional<int64_t> glyph;
  if (droppedAt) {
    glyph = GlyphAt(grid, *droppedAt);
  } else if (selection_ && selection_->kind == Selection::Kind::Cells) {
    glyph = std::min(selection_->firstGlyph, selection_->lastGlyph);
  } else if (selection_) {
    glyph = GlyphAt(grid, {selection_->pixels.x, selection_->pixels.y});
  } else {
    glyph = GlyphAt(grid, lastPress_);
  }
  if (!glyph) return Refused("The picture needs a cell of the grid: select one, or drop the picture on it");
  // The stroke is closed so the import does not join it.
  editor_->Edit().EndStroke();
  pressed_.reset();
  return Done(draw(editor_->Edit(), editor_->Request().Bits, *glyph));
}

EditOutcome SheetEditSession::ImportPicture(std::span<const uint8_t> bytes, const std::string& name,
                                            std::optional<PixelPoint> droppedAt) {
  // bytes and name are captured by reference. ImportInto calls draw before returning, while they
  // still exist.
  return ImportInto(droppedAt, [&](SheetEdit& sheet, int bits, int64_t glyph) {
    return ImportPictureIntoCell(sheet, bits, glyph, bytes, name);
  });
}

EditOutcome SheetEditSession::ImportPictureFile(const std::string& path, std::optional<PixelPoint> droppedAt) {
  return ImportInto(droppedAt, [&](SheetEdit& sheet, int bits, int64_t glyph) {
    return ImportPictureFileIntoCell(sheet, bits, glyph, path);
  });
}

// Reads the sheet's own grid, the one selection uses.
std::string SheetEditSession::PointerText(PixelPoint point) const {
  const std::optional<int64_t> glyph = editor_->Edit().GlyphAt(point);
  return glyph ? editor_->GlyphName(*glyph) : std::string();
}

}  // namespace cutimage
