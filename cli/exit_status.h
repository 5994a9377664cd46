// The exit statuses of cutimage-cli.
#pragma once

namespace cutimage {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command failed or refused
inline constexpr int kExitUsage = 2;   // the command line could not be parsed

}  // namespace cutimage
