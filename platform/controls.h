// Control ids of the main window, shared by the commands and the front ends.
#pragma once

namespace cutimage::control {

inline constexpr int kSourceFileBox = 1002;
inline constexpr int kTargetBinFileBox = 1003;
inline constexpr int kTargetBmpFileBox = 1004;
inline constexpr int kCutImageButton = 1005;
inline constexpr int kFontWidthBox = 1006;
inline constexpr int kFontHeightBox = 1007;
inline constexpr int kDownToFlashButton = 1008;
inline constexpr int kExitButton = 1009;
inline constexpr int kTargetCCodeBox = 1010;
inline constexpr int kColNumBox = 1016;
inline constexpr int kRowNumBox = 1017;
inline constexpr int kSelectSourceButton = 1022;
inline constexpr int kSelectDownloadButton = 1023;
inline constexpr int kStatusLine = 1026;
inline constexpr int kDownloadFileNameBox = 1034;
inline constexpr int kSectorBox = 1035;
inline constexpr int kOffsetXBox = 1037;
inline constexpr int kOffsetYBox = 1057;
inline constexpr int k1BitRadio = 1058;
inline constexpr int k2BitsRadio = 1059;
inline constexpr int k4BitsRadio = 1060;
inline constexpr int kCompressCheck = 1061;
inline constexpr int kDeCompressButton = 1062;
inline constexpr int kGetFromIniCheck = 1063;

// Swatch n shows entry n of the configured palette; there is no control 1045.
constexpr int SwatchId(int entry) { return entry < 5 ? 1040 + entry : 1041 + entry; }

}  // namespace cutimage::control
