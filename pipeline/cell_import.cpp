/*
 * Puts a picture file into one glyph cell of the sheet. The cell is located first, and the picture
 * is decoded at the sheet's glyph size with the default scaling. Each pixel is matched to a
 * palette entry the bit depth allows, and the result is pasted as a cell-sized clipboard block at
 * the cell.
 */
#include "pipeline/cell_import.h"

#include <cerrno>
#include <vector>

#include "edit/clipboard.h"
#include "edit/selection.h"
#include "image/cell_picture.h"
#include "image/picture_file.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {

Result<Redraw> ImportPictureIntoCell(SheetEdit& sheet, int bits, int64_t glyph, std::span<const uint8_t> bytes,
                                     const std::string& name) {
  // The glyph is checked first, so a bad cell is refused before any picture is decoded.
  Result<SelectedAreas> cell = AreasOf(sheet, SelectCell(glyph));
  if (!cell) return Fail(cell.error());
  const SheetGrid& grid = sheet.Grid();
  // std::nullopt asks PictureFileInCell for its default scaling, which is the same one place uses.
  Result<RgbaPicture> picture = PictureFileInCell(bytes, name, grid.FontWidth, grid.FontHeight, std::nullopt);
  if (!picture) return Fail(picture.error());
  const std::vector<int> entries = MatchPalette(*picture, sheet.Palette(), bits, ColourMatching{});
  // The cell's pixels as a block pasted into its top left: transparent ones index 0.
  SheetClipboard block;
  block.width = grid.FontWidth;
  block.height = grid.FontHeight;
  block.pixels.reserve(entries.size());
  // Transparent pixels become entry 0. Every other entry is narrowed to a byte for the clipboard.
  for (int entry : entries) block.pixels.push_back(entry == kTransparent ? 0 : uint8_t(entry));
  return PasteIntoCell(sheet, block, glyph);
}

Result<Redraw> ImportPictureFileIntoCell(SheetEdit& sheet, int bits, int64_t glyph, const std::string& path) {
  std::vector<uint8_t> bytes;
  // errno is read right after the failed read, so the message gives that read's error.
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  return ImportPictureIntoCell(sheet, bits, glyph, bytes, path);
}

}  // namespace cutimage
