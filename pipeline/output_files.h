// A command's output files written all or none: each beside its final name, then
// all renamed into place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"

namespace cutimage {

struct OutputFile {
  std::string path;
  std::vector<std::span<const uint8_t>> parts;  // written one after the other, not first copied together
};

// Writes and closes every output beside its final name, then renames them all: a
// failure before the renames (a full disk shows at the close too) leaves every old
// file as it was.
Status WriteOutputs(const std::vector<OutputFile>& files);

std::span<const uint8_t> BytesOf(const std::string& text);

}  // namespace cutimage
