// The names of the files a cut writes beside its source, and the rules that find
// them again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cutimage {

inline constexpr const char* kBinExtension = ".bin";
inline constexpr const char* kCSourceExtension = ".c";
inline constexpr size_t kFileNumberDigits = 3;

// The folder part, the separator and the file name's stem (up to its last "."):
// the base of every font data file and C source file name.
std::string BinBase(const std::string& sourcePath);

// binBase + three-digit file number + extension.
std::string NumberedFileName(const std::string& binBase, int fileNumber, const char* extension);

// "Tar" + the source's file name, beside the source.
std::string TargetBmpName(const std::string& sourceName);

// stem + three digits + ".bin": the font data files of one source only, so that a
// cut of font.bmp leaves font2000.bin (of font2.bmp) alone.
bool IsFontFileOf(std::string_view name, std::string_view stem);

// Scratch files an interrupted run may have left beside the outputs of a source.
bool IsScratchFileOf(std::string_view name, std::string_view stem, std::string_view targetName);

// binPath less its last four characters (".bin"), followed by ".c".
std::string CSourcePathFor(const std::string& binPath);

// The number read like "%d" from the start of the last five characters of cPath
// (the three digits before ".c", then ".c"); 0 when none can be read: "menu012.c"
// gives 12.
int32_t FileNumberFromCPath(const std::string& cPath);

// A font data file belongs to a series, and its C array carries its file number,
// when the series holds more than one file. The cut knows the count from its
// layout; DeCompress asks the disk for the file numbered 001 of the chosen file's
// series (binPath less its three digits and ".bin", then "001.bin").
bool InSeries(uint64_t filesInSeries);
bool InSeriesOnDisk(const std::string& binPath);

}  // namespace cutimage
