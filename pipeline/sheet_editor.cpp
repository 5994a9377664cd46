/*
 * Opens a glyph sheet bitmap for editing and keeps it with its character map and a copy for
 * recovering unsaved changes. Open reads the picture and divides it on the grid of the cut boxes.
 * It then lets the map beside the sheet replace the grid and bit depth and name the glyphs, and
 * looks for a recovery file, which it does not apply. Saving writes the bitmap and removes the
 * recovery files. Recovery files are written from time to time beside the sheet or in the state
 * folder, and a found one can be restored or declined. The free functions at the end ask the user
 * whether to save before a cut or a close, and whether to restore.
 */
#include "pipeline/sheet_editor.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "edit/sheet_edit_bitmap.h"
#include "fontdata/char_map_text.h"
#include "pipeline/preview/source_preview.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// NAME.txt beside NAME.bmp: the character map the sheet command writes.
std::string CharacterMapPath(const std::string& sheetPath) {
  // For example, "dir/font.bmp" gives "dir/font.txt". A dot only in a folder name ("my.dir/font")
  // or at the start of the name ("dir/.font") is not an extension, so ".txt" goes after the whole
  // path.
  const size_t nameStart = LastSeparator(sheetPath) == std::string::npos ? 0 : LastSeparator(sheetPath) + 1;
  const size_t dot = sheetPath.rfind('.');
  const std::string stem = dot == std::string::npos || dot <= nameStart ? sheetPath : sheetPath.substr(0, dot);
  return stem + ".txt";
}

void AppendUtf8(std::string& text, char32_t c) {
  // Encodes by range: for example, U+00E9 gives C3 A9 and U+3000 gives E3 80 80.
  if (c < 0x80) {
    text += char(c);
  } else if (c < 0x800) {
    text += char(0xC0 | c >> 6);
    text += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += char(0xE0 | c >> 12);
    text += char(0x80 | (c >> 6 & 0x3F));
    text += char(0x80 | (c & 0x3F));
  } else {
    text += char(0xF0 | c >> 18);
    text += char(0x80 | (c >> 12 & 0x3F));
    text += char(0x80 | (c >> 6 & 0x3F));
    text += char(0x80 | (c & 0x3F));
  }
}

// A character a label can show: none of the controls, nor the space, which shows nothing.
bool Shows(char32_t c) { return c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// A view over the bytes without a copy; it is valid only while bytes lives and is unchanged.
std::string_view TextOf(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

SheetGrid GridOfRequest(const CutRequest& request) {
  return {request.Grid.FontWidth, request.Grid.FontHeight, request.Grid.ColNum, request.Grid.RowNum,
          request.OffsetX,        request.OffsetY};
}

CutRequest RequestOfGrid(const SheetGrid& grid, int bits) {
  CutRequest request;
  request.Grid = {grid.FontWidth, grid.FontHeight, grid.ColNum, grid.RowNum};
  request.OffsetX = grid.OffsetX;
  request.OffsetY = grid.OffsetY;
  request.Bits = bits;
  return request;
}

// Order matters: bits comes from the boxes first, the character map may then replace the grid and
// bits, and only then is a recovery file looked for.
Result<SheetEditor> SheetEditor::Open(const std::string& path, const CutRequest& boxes) {
  Result<Bmp16Image> bitmap = ReadSourcePicture(path);
  if (!bitmap) return Fail(bitmap.error());
  Result<SheetEdit> edit = SheetEditOfBitmap(*bitmap, GridOfRequest(boxes));
  if (!edit) return Fail(path + ": " + edit.error());
  SheetEditor editor(path, std::move(*edit), bitmap->InfoHeader);
  editor.bits_ = boxes.Bits;
  editor.ReadCharacterMap();
  editor.FindRecovery();
  return editor;
}

void SheetEditor::ReadCharacterMap() {
  const std::string mapPath = CharacterMapPath(path_);
  std::vector<uint8_t> bytes;
  // A sheet with no map beside it is not warned about; its glyphs are named by number.
  if (!FileExists(mapPath)) return;
  if (ReadWholeFile(mapPath, bytes) != ReadStatus::Ok) {
    warnings_.push_back(mapPath + ": cannot read the character map: " + FileErrorText(errno));
    return;
  }
  if (const std::optional<CharMapSheetNote> note = ReadCharMapSheetNote(TextOf(bytes))) {
    // The rows come from the bitmap's height, with offsets 0. For example, 96 pixels with 16-pixel
    // cells gives 6 rows. The note's grid stays even when the map below fails to parse.
    const int32_t rows = edit_.Height() / note->cellHeight;
    edit_.SetGrid({note->cellWidth, note->cellHeight, note->columns, rows, 0, 0});
    bits_ = note->bits;
    gridFromMap_ = true;
  }
  Result<CharMapTable> map = ParseCharMapText(mapPath, TextOf(bytes));
  if (!map) {
    warnings_.push_back(map.error() + "; the glyphs are named by their numbers alone");
    return;
  }
  for (const CharMapLine& line : map->Lines()) glyphChars_.push_back({line.glyph, line.codePoint});
  // Sorted by glyph number so that GlyphName can search by halves.
  std::sort(glyphChars_.begin(), glyphChars_.end());
}

std::string SheetEditor::Name() const { return FileNamePart(path_); }

std::string SheetEditor::GlyphName(int64_t glyph) const {
  std::string name = "Glyph " + std::to_string(glyph);
  // A glyph 33 mapped to U+0041 is named "Glyph 33: U+0041 A". One mapped to the space gets no
  // character after its code, and an unmapped one is just "Glyph 33".
  const auto found = std::lower_bound(glyphChars_.begin(), glyphChars_.end(), glyph,
                                      [](const std::pair<uint32_t, char32_t>& entry, int64_t number) {
                                        return int64_t{entry.first} < number;
                                      });
  if (found == glyphChars_.end() || int64_t{found->first} != glyph) return name;
  char code[16];
  std::snprintf(code, sizeof code, ": U+%04X", static_cast<unsigned>(found->second));
  name += code;
  if (Shows(found->second)) {
    name += ' ';
    AppendUtf8(name, found->second);
  }
  return name;
}

Status SheetEditor::WriteSheet(const std::string& path) {
  // Ending the stroke first puts a stroke in progress into the written bitmap.
  edit_.EndStroke();
  const Bmp16Image bitmap = BitmapOfSheet(edit_, info_);
  const std::vector<uint8_t> headers = EncodeBmp16Headers(bitmap);
  std::string error;
  if (!WritePartsAtomically(path, {headers, bitmap.Pixels}, error)) return Fail(error);
  return {};
}

// MarkSaved only follows a successful write, so a failed save leaves the edit changed and its
// recovery files in place.
Status SheetEditor::Save() {
  if (Status written = WriteSheet(path_); !written) return written;
  edit_.MarkSaved();
  RemoveRecoveryFiles();
  return {};
}

Status SheetEditor::SaveAs(const std::string& path) {
  if (Status written = WriteSheet(path); !written) return written;
  RemoveRecoveryFiles();  // of the old name: its changes are saved now
  path_ = path;
  edit_.MarkSaved();
  RemoveRecoveryFiles();  // a stale one of the new name
  return {};
}

void SheetEditor::FindRecovery() {
  // The file beside the sheet is tried first, then the one in the state folder. The first that
  // reads with a valid header is found; each failure becomes a warning and the next is tried.
  for (const std::string& path : {RecoveryPathBeside(path_), RecoveryPathInStateFolder(path_)}) {
    if (path.empty() || !FileExists(path)) continue;
    std::vector<uint8_t> bytes;
    if (ReadFilePrefix(path, kLongestRecoveryHeader, bytes) != ReadStatus::Ok) {
      warnings_.push_back(path + ": cannot read the recovery file: " + FileErrorText(errno));
      continue;
    }
    Result<RecoveryHeader> header = DecodeRecoveryHeader(bytes, path);
    if (!header) {
      warnings_.push_back(header.error());
      continue;
    }
    found_ = FoundRecovery{path, header->written};
    return;
  }
}

std::string SheetEditor::RecoveryQuestion() const {
  if (!found_) return "";
  return "Restore the unsaved changes of " + Name() + " from " + LocalTimeText(found_->written) + "?";
}

// The restored edit counts as unsaved. recoveryPath_ points at the file it came from, so a later
// save or discard removes that file. The revision is recorded so that RecoveryDue does not write
// the same state again at once.
Status SheetEditor::RestoreRecovery() {
  if (!found_) return Fail("No recovery file of " + Name() + " was found");
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(found_->path, bytes) != ReadStatus::Ok) {
    return Fail(found_->path + ": cannot read the recovery file: " + FileErrorText(errno));
  }
  Result<SheetRecovery> recovery = DecodeRecovery(std::move(bytes), found_->path);
  if (!recovery) return Fail(recovery.error());
  Result<SheetEdit> edit = SheetEditOfBitmap(recovery->bitmap, recovery->header.grid);
  if (!edit) return Fail(found_->path + ": " + edit.error());
  edit_ = std::move(*edit);
  edit_.MarkUnsaved();
  recoveryPath_ = found_->path;
  recoveryRevision_ = edit_.Revision();
  recoveryWritten_.reset();
  found_.reset();
  return {};
}

void SheetEditor::DeclineRecovery() {
  if (!found_) return;
  RemoveFile(found_->path);
  found_.reset();
}

// Due when the revision has moved since the last write and there is either a change or a recovery
// file to remove, and kRecoveryInterval has passed since the last attempt (or none has been made).
bool SheetEditor::RecoveryDue(WallTime now) const {
  if (recoveryRevision_ == edit_.Revision()) return false;  // the file, or its absence, is up to date
  if (!edit_.Changed() && recoveryPath_.empty()) return false;
  return !recoveryWritten_ || now - *recoveryWritten_ >= kRecoveryInterval;
}

Status SheetEditor::WriteRecovery(WallTime now) {
  // The time is recorded before the attempt, so after a failure the next attempt still waits a
  // whole interval.
  recoveryWritten_ = now;
  recoveryRevision_ = edit_.Revision();
  // Edits undone back to the saved state remove the recovery files instead of writing one.
  if (!edit_.Changed()) {
    RemoveRecoveryFiles();
    return {};
  }
  const Bmp16Image bitmap = BitmapOfSheet(edit_, info_);
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  const std::string header = EncodeRecoveryHeader(now, edit_.Grid());
  const std::span<const uint8_t> headerBytes(reinterpret_cast<const uint8_t*>(header.data()), header.size());
  // Beside the sheet; where its folder takes no file, in the user's state folder.
  std::string firstError;
  for (const std::string& path : {RecoveryPathBeside(path_), RecoveryPathInStateFolder(path_)}) {
    if (path.empty()) continue;
    std::error_code ignored;
    // The state folder may not exist yet. The error is ignored because the write below reports any
    // failure.
    std::filesystem::create_directories(NativePath(FolderPart(path)), ignored);
    std::string error;
    if (WritePartsAtomically(path, {headerBytes, bitmapHeaders, bitmap.Pixels}, error)) {
      // A file left in the other place by an earlier write is removed, so one recovery file
      // remains.
      if (!recoveryPath_.empty() && recoveryPath_ != path) RemoveFile(recoveryPath_);
      recoveryPath_ = path;
      return {};
    }
    if (firstError.empty()) firstError = error;
  }
  recoveryRevision_.reset();  // try again at the next chance
  return Fail(firstError.empty() ? "No folder takes the recovery file of " + Name() : firstError);
}

void SheetEditor::RemoveRecoveryFiles() {
  for (const std::string& path : {RecoveryPathBeside(path_), RecoveryPathInStateFolder(path_)}) {
    if (!path.empty() && FileExists(path)) RemoveFile(path);
  }
  // This also removes the file last written or restored, which may lie under a path other than the
  // two derived from path_. Clearing found_ keeps a removed file from being offered.
  if (!recoveryPath_.empty() && FileExists(recoveryPath_)) RemoveFile(recoveryPath_);
  recoveryPath_.clear();
  found_.reset();
}

void SheetEditor::Discard() {
  edit_.EndStroke();
  RemoveRecoveryFiles();
}

namespace {

// Asks question with Yes, No and Cancel: Yes saves (a failed save is shown and
// counts as Cancel), No does whatever onNo does. True unless cancelled.
bool SaveOr(Window& window, SheetEditor& editor, const std::string& question, void (*onNo)(SheetEditor&)) {
  // Cancel, or any other answer, counts as cancelled.
  switch (window.ShowMessage(question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      if (Status saved = editor.Save(); !saved) {
        ShowMessage(window, saved.error());
        return false;
      }
      return true;
    case MessageAnswer::No:
      onNo(editor);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool SaveBeforeCut(Window& window, SheetEditor& editor) {
  if (!editor.Edit().Changed()) return true;
  // No does nothing here: the edit stays changed and its recovery files stay.
  return SaveOr(window, editor, "Save the changes to " + editor.Name() + " before the cut?", [](SheetEditor&) {});
}

bool SaveBeforeClosing(Window& window, SheetEditor& editor) {
  if (!editor.Edit().Changed()) {
    editor.Discard();  // nothing to give up; a recovery file of changes undone goes
    return true;
  }
  return SaveOr(window, editor, "Save the changes to " + editor.Name() + "?",
                [](SheetEditor& unsaved) { unsaved.Discard(); });
}

bool OfferRecovery(Window& window, SheetEditor& editor) {
  // Declining deletes the found file. A failed restore keeps it found and returns false, as a
  // refusal does.
  if (!editor.Recovery()) return false;
  if (!AskYesNo(window, editor.RecoveryQuestion())) {
    editor.DeclineRecovery();
    return false;
  }
  if (Status restored = editor.RestoreRecovery(); !restored) {
    ShowMessage(window, restored.error());
    return false;
  }
  return true;
}

}  // namespace cutimage
