// The sheet editor's files: a sheet opened into a SheetEdit (edit/), its glyphs
// named from the character map beside it, Save and Save As through an atomic
// replace, and the recovery file kept while there are unsaved changes. What the
// front ends' pixel editors ("Source and grid" tab) call; they draw, take the mouse
// and the keys, and ask the user.
//
// A front end's part:
//   - opening: SheetEditor::Open(path, ReadCutRequest(window)); WriteCutRequest the
//     editor's Request() into the boxes when GridFromMap(); when FoundRecovery(),
//     ask RecoveryQuestion() (Yes/No) and RestoreRecovery() or DeclineRecovery();
//   - a box changed: Edit().SetGrid(GridOfRequest(ReadCutRequest(window)));
//   - every second or so: if RecoveryDue(now), WriteRecovery(now) (no timer here);
//   - before a cut: SaveBeforeCut(window, editor); closing without saving: Discard().
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/sheet_edit.h"
#include "image/bmp16.h"
#include "pipeline/sheet_recovery.h"
#include "pipeline/validate.h"
#include "platform/result.h"
#include "platform/window.h"

namespace cutimage {

// Recovery files are written at most this often.
inline constexpr std::chrono::seconds kRecoveryInterval{5};

// The grid of a request's six numbers, and back (with a bit depth).
SheetGrid GridOfRequest(const CutRequest& request);
CutRequest RequestOfGrid(const SheetGrid& grid, int bits);

// A recovery file found when the sheet was opened.
struct FoundRecovery {
  std::string path;
  WallTime written;
};

class SheetEditor {
 public:
  // Opens the sheet at path as the cut reads it. Its grid and bit depth: those of
  // the character map beside it (NAME.txt, whose first line notes how the sheet
  // command made the sheet), else boxes' six numbers and bit depth. A recovery file
  // of the sheet is found, not restored.
  static Result<SheetEditor> Open(const std::string& path, const CutRequest& boxes);

  SheetEdit& Edit() { return edit_; }
  const SheetEdit& Edit() const { return edit_; }
  const std::string& Path() const { return path_; }
  std::string Name() const;  // the file's name, without its folder

  // The grid as it is now (rows added included) with the bit depth: what cuts the sheet.
  CutRequest Request() const { return RequestOfGrid(edit_.Grid(), bits_); }
  // The grid came from the character map, not from the boxes.
  bool GridFromMap() const { return gridFromMap_; }
  // What the user should know of the opening: a character map or a recovery file
  // that could not be read.
  const std::vector<std::string>& Warnings() const { return warnings_; }

  // "Glyph 37: U+0045 E" with a character map that names the glyph, else "Glyph 37".
  std::string GlyphName(int64_t glyph) const;

  // Writes the sheet as the standard 16-colour bitmap the cut reads (118 header
  // bytes, its colour table, rows bottom-up), beside its name and renamed over it.
  // A failure leaves the file as it was and says why. Removes the recovery file.
  Status Save();
  // The same to another file, which becomes the sheet's file.
  Status SaveAs(const std::string& path);

  // Opening: a recovery file of the sheet, and the question that offers it
  // ("Restore the unsaved changes of glyphs.bmp from 2024-05-01 14:03?").
  const std::optional<FoundRecovery>& Recovery() const { return found_; }
  std::string RecoveryQuestion() const;
  // Yes: the recovered pixels, colour table and grid replace the sheet's, which then
  // differs from its file (undo cannot go back to it). The file stays until a save.
  Status RestoreRecovery();
  // No: the recovery file is removed.
  void DeclineRecovery();

  // While there are unsaved changes: whether the recovery file is behind the sheet
  // and the last write lies kRecoveryInterval back; then WriteRecovery, which also
  // removes the file once the changes are undone back to the saved point.
  bool RecoveryDue(WallTime now) const;
  Status WriteRecovery(WallTime now);
  // Where the last recovery file went; empty when there is none.
  const std::string& RecoveryPath() const { return recoveryPath_; }

  // Closing without saving: the changes are given up, and the recovery file removed.
  void Discard();

 private:
  SheetEditor(std::string path, SheetEdit edit, BmpInfoHeader info)
      : path_(std::move(path)), edit_(std::move(edit)), info_(info) {}
  void ReadCharacterMap();
  void FindRecovery();
  Status WriteSheet(const std::string& path);
  void RemoveRecoveryFiles();

  std::string path_;
  SheetEdit edit_;
  BmpInfoHeader info_;  // of the file, for what a save keeps
  int bits_ = 4;
  bool gridFromMap_ = false;
  std::vector<std::pair<uint32_t, char32_t>> glyphChars_;  // glyph and character, by glyph
  std::vector<std::string> warnings_;
  std::optional<FoundRecovery> found_;
  std::string recoveryPath_;
  std::optional<uint64_t> recoveryRevision_;  // the sheet's revision the recovery file holds
  std::optional<WallTime> recoveryWritten_;
};

// Before a cut: with unsaved changes, asks "Save the changes to NAME before the
// cut?" (Yes, No, Cancel). Yes saves (a failed save is shown and stops the cut), No
// cuts the file as it was last saved, Cancel stops. True: the cut may go on.
bool SaveBeforeCut(Window& window, SheetEditor& editor);

// Before the sheet is closed (the preview closed, another source, quitting): with
// unsaved changes asks "Save the changes to NAME?" (Yes saves, No gives the changes
// up, Cancel keeps everything as it is); without, the changes undone go with their
// recovery file. True: the sheet may close.
bool SaveBeforeClosing(Window& window, SheetEditor& editor);

// Opening: when the sheet has a recovery file, asks RecoveryQuestion() (Yes/No)
// and restores it or removes it. True when restored (the grid may have changed).
bool OfferRecovery(Window& window, SheetEditor& editor);

}  // namespace cutimage
