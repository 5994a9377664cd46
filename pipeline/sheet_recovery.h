// The recovery file of a sheet being edited: its unsaved pixels, colour table and
// grid, written while there are unsaved changes so that a crash or a kill loses at
// most the last few seconds. It is a small text header and the sheet as a standard
// bitmap:
//
//   cutimage-recovery 1
//   written 1714567890          (seconds since 1970, UTC)
//   grid 16 16 16 6 0 0         (FontWidth FontHeight ColNum RowNum OffsetX OffsetY)
//   (an empty line, then the bitmap's bytes)
//
// It lies beside the sheet as .NAME.cutimage-recovery, or, where the sheet's folder
// takes no file, in the user's state folder as NAME-HASH.cutimage-recovery (HASH
// from the sheet's absolute path, so that sheets of one name in two folders keep
// apart). Every write replaces the file in one step: a kill mid-write leaves the
// last complete one.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "edit/sheet_grid.h"
#include "image/bmp16.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr const char* kRecoverySuffix = ".cutimage-recovery";
inline constexpr const char* kRecoveryFirstLine = "cutimage-recovery 1";

using WallTime = std::chrono::system_clock::time_point;

// The header's fields.
struct RecoveryHeader {
  WallTime written;
  SheetGrid grid;
  size_t bytes = 0;  // of the header, up to the bitmap
};
inline constexpr size_t kLongestRecoveryHeader = 256;  // a header longer than this is damaged

struct SheetRecovery {
  RecoveryHeader header;
  Bmp16Image bitmap;  // decoded as the cut reads a sheet
};

// Where a sheet's recovery file goes: beside it, and in the user's state folder
// (empty when the environment names none).
std::string RecoveryPathBeside(const std::string& sheetPath);
std::string RecoveryPathInStateFolder(const std::string& sheetPath);

// The header; the file is it followed by the bitmap's 118 header bytes and pixels.
std::string EncodeRecoveryHeader(WallTime written, const SheetGrid& grid);

// Reads the header from the file's first bytes (kLongestRecoveryHeader will do),
// and the whole file; name starts the messages of a damaged one.
Result<RecoveryHeader> DecodeRecoveryHeader(std::span<const uint8_t> fileStart, const std::string& name);
Result<SheetRecovery> DecodeRecovery(std::vector<uint8_t>&& file, const std::string& name);

// "2024-05-01 14:03", the local time, for the question that offers a recovery.
std::string LocalTimeText(WallTime time);

}  // namespace cutimage
