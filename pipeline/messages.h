// The system's own texts that more than one command shows.
#pragma once

namespace cutimage {

inline constexpr const char* kCanNotOpenFile = "Can not open file";
inline constexpr const char* kCanNotOpenBinFile = "Can not open bin file";
inline constexpr const char* kCanNotOpenAscFile = "Can not open asc file";

}  // namespace cutimage
