/*
 * Writes a font data file, then its C source text beside it, each through an atomic writer, and
 * shows a message on the window when either fails.
 */
#include "pipeline/font_file_output.h"

#include "fontdata/c_source.h"
#include "pipeline/font_file_names.h"
#include "pipeline/messages.h"
#include "platform/file_io.h"

namespace cutimage {
namespace {

bool WriteCSourceFile(Window& window, const std::string& cPath, const std::string& text) {
  AtomicFileWriter writer(cPath);
  if (!writer.Open()) {
    ShowMessage(window, std::string(kCanNotOpenAscFile) + "\n" + writer.Error());
    return false;
  }
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    ShowMessage(window, writer.Error());
    return false;
  }
  return true;
}

}  // namespace

bool WriteFontFileAndCSource(Window& window, const std::string& binPath, std::span<const uint8_t> file,
                             bool inSeries, int32_t fileNumber) {
  std::string error;
  if (!WriteFileAtomically(binPath, file, error)) {
    ShowMessage(window, error);
    return false;
  }
  // Reached only after the font data file is written, so a failed C source leaves that file in
  // place.
  return WriteCSourceFile(window, CSourcePathFor(binPath), CSourceText(file, inSeries, fileNumber));
}

}  // namespace cutimage
