/*
 * Builds the cut command line to print. Each free-form word goes through ShellWord, which leaves a
 * word of safe characters bare and quotes anything else for the platform's shell; the numbers go
 * in unquoted.
 */
#include "cli/cut_line.h"

#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"

namespace cutimage {

std::string ShellWord(const std::string& word) {
  const std::string safeCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+./,:=@%";
#ifdef _WIN32
  if (!word.empty() && word.find_first_not_of(safeCharacters + "\\") == std::string::npos) return word;
  return '"' + word + '"';
#else
  // An empty word fails the first test, so it is still printed as one argument: '' on POSIX.
  if (!word.empty() && word.find_first_not_of(safeCharacters) == std::string::npos) return word;
  std::string quoted = "'";
  // Each single quote closes the quoted run, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

std::string CutCommandLine(const std::string& programName, const std::string& sheet, const CutRequest& cut,
                           const std::string& configDir) {
  std::string line = ShellWord(programName) + " cut " + ShellWord(sheet) + " --width " +
                     std::to_string(cut.Grid.FontWidth) + " --height " + std::to_string(cut.Grid.FontHeight) +
                     " --cols " + std::to_string(cut.Grid.ColNum) + " --rows " + std::to_string(cut.Grid.RowNum) +
                     " --offset-x " + std::to_string(cut.OffsetX) + " --offset-y " + std::to_string(cut.OffsetY) +
                     " --bits " + std::to_string(cut.Bits);
  // --split is printed only above kMaxGlyphsPerSeriesFile glyphs; at or below that count no split
  // flag appears.
  if (GlyphTotal(cut.Grid) > kMaxGlyphsPerSeriesFile) line += " --split";
  if (!configDir.empty()) line += " --config-dir " + ShellWord(configDir);
  return line;
}

}  // namespace cutimage
