// The fonts of Debian's packages that the tests render (scripts/setup installs them:
// fonts-dejavu-core, fonts-wqy-microhei and fonts-unifont).
#pragma once

namespace cutimage::testing {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";
inline constexpr const char* kUnifontUpper = "/usr/share/fonts/opentype/unifont/unifont_upper.otf";

}  // namespace cutimage::testing
