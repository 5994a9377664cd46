/*
 * Lets the user choose a font data file, reads it whole and decompresses it. The plain bytes and
 * their C source are then written back to the same path. The series flag comes from the files on
 * disk, and the file number is taken from the C source's name. On success, the rewritten path is
 * reported to the caller when asked for.
 */
#include "pipeline/decompress_command.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "fontdata/nibble_rle.h"
#include "pipeline/font_file_names.h"
#include "pipeline/font_file_output.h"
#include "pipeline/messages.h"
#include "platform/file_chooser.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {

bool RunDecompress(Window& window, std::string* rewrittenPath) {
  std::optional<std::string> binPath = ChooseFile(window, kFontFileFilter);
  if (!binPath) return false;
  std::vector<uint8_t> file;
  // A file that cannot be opened gets the fixed message. A read error gets the path and the
  // system's reason.
  switch (ReadWholeFile(*binPath, file)) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::CannotOpen:
      ShowMessage(window, kCanNotOpenBinFile);
      return false;
    case ReadStatus::ReadError:
      ShowMessage(window, *binPath + ": read error: " + FileErrorText(errno));
      return false;
  }
  Result<std::vector<uint8_t>> plain = DecompressFontBytes(file);
  if (!plain) {
    ShowMessage(window, *binPath + ": " + plain.error());
    return false;
  }
  // The decompressed bytes replace the chosen file at the same path. The series flag and number
  // come from the files already on disk, not from a cut.
  if (!WriteFontFileAndCSource(window, *binPath, *plain, InSeriesOnDisk(*binPath),
                               FileNumberFromCPath(CSourcePathFor(*binPath)))) {
    return false;
  }
  // rewrittenPath is optional and is set only after both files were written.
  if (rewrittenPath != nullptr) *rewrittenPath = *binPath;
  return true;
}

}  // namespace cutimage
