/*
 * Builds the main window's and the About box's layouts in dialog units, each once into a
 * function-local static, and converts dialog units to pixels. The main window's controls are
 * pushed in template order, which is also Tab order. Moving a push_back therefore changes keyboard
 * order: the swatches sit between the status line and the Offset Y box, and labels and group boxes
 * come last. DialogUnits rounds its base units and conversions to the nearest pixel.
 */
#include "platform/dialog_template.h"

#include <array>
#include <string>

#include "cutimage_version.h"
#include "platform/controls.h"

namespace cutimage {
namespace {

using Kind = ControlKind;
namespace id = cutimage::control;

// "宋体" is SimSun's own name.
constexpr const char* kDialogFontFace = "宋体";
constexpr int kDialogFontPointSize = 9;
constexpr int kSwatchWidth = 15;
constexpr int kSwatchHeight = 12;
constexpr int kSwatchLabelSize = 8;
constexpr int kSwatchLabelDrop = 2;  // the labels sit 2 units lower than their swatches
// Two rows of eight give the 16 swatches: entry % 8 picks the column, entry / 8 the row. Entry 10
// lands at x 227, y 198.
constexpr std::array<int, 8> kSwatchX = {181, 204, 227, 251, 275, 299, 322, 346};
constexpr std::array<int, 8> kSwatchLabelX = {172, 196, 219, 242, 266, 290, 314, 338};
constexpr std::array<int, 2> kSwatchRowY = {183, 198};
// Each label shows its entry's index as one hex digit.
constexpr const char* kEntryNames[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                         "8", "9", "A", "B", "C", "D", "E", "F"};

void AddSwatches(std::vector<ControlTemplate>& controls) {
  for (int entry = 0; entry < 16; ++entry) {
    // Through SwatchId, entry 4 gets 1044 and entry 5 gets 1046.
    DialogRect rect{kSwatchX[entry % 8], kSwatchRowY[entry / 8], kSwatchWidth, kSwatchHeight};
    // The first swatch centres its text, the others align it left.
    controls.push_back({id::SwatchId(entry), Kind::Swatch, "", rect, true, entry == 0});
  }
}

void AddSwatchLabels(std::vector<ControlTemplate>& controls) {
  for (int entry = 0; entry < 16; ++entry) {
    // The labels are 8 by 8 and lowered by kSwatchLabelDrop. Entry 0's label sits at (172, 185)
    // beside its swatch at (181, 183).
    DialogRect rect{kSwatchLabelX[entry % 8], kSwatchRowY[entry / 8] + kSwatchLabelDrop, kSwatchLabelSize,
                    kSwatchLabelSize};
    controls.push_back({kNoControlId, Kind::CenteredLabel, kEntryNames[entry], rect});
  }
}

DialogTemplate BuildMainWindowTemplate() {
  // No system menu: no close box, no minimise box.
  DialogTemplate dialog{"Morvane字库工具Image V1.1.3", kDialogFontFace, kDialogFontPointSize, false, 376, 239, {}};
  std::vector<ControlTemplate>& c = dialog.controls;
  // The trailing true is the disabled field, so this box cannot be typed into. The same holds for
  // the three target boxes.
  c.push_back({id::kSourceFileBox, Kind::EditBox, "", {59, 26, 77, 14}, true});
  c.push_back({id::kSelectSourceButton, Kind::PushButton, "...", {144, 26, 14, 13}});
  c.push_back({id::kFontWidthBox, Kind::EditBox, "", {59, 46, 77, 14}});
  c.push_back({id::kFontHeightBox, Kind::EditBox, "", {59, 66, 77, 14}});
  c.push_back({id::kColNumBox, Kind::EditBox, "", {59, 86, 77, 14}});
  c.push_back({id::kRowNumBox, Kind::EditBox, "", {59, 106, 77, 14}});
  c.push_back({id::kOffsetXBox, Kind::EditBox, "", {59, 126, 77, 14}});
  c.push_back({id::kCutImageButton, Kind::PushButton, "CutImage", {11, 195, 43, 14}});
  c.push_back({id::kTargetBmpFileBox, Kind::EditBox, "", {262, 22, 77, 14}, true});
  c.push_back({id::kTargetBinFileBox, Kind::EditBox, "", {262, 47, 77, 14}, true});
  c.push_back({id::kTargetCCodeBox, Kind::EditBox, "", {262, 72, 77, 14}, true});
  c.push_back({id::kDownloadFileNameBox, Kind::EditBox, "", {205, 119, 77, 14}});
  c.push_back({id::kSelectDownloadButton, Kind::PushButton, "...", {290, 119, 14, 13}});
  c.push_back({id::kSectorBox, Kind::EditBox, "", {205, 141, 77, 14}});
  c.push_back({id::kDownToFlashButton, Kind::PushButton, "DownToFlash", {291, 142, 73, 14}});
  c.push_back({id::kExitButton, Kind::PushButton, "Exit", {117, 195, 43, 14}});
  c.push_back({id::kStatusLine, Kind::StatusText, "Ready", {7, 223, 361, 12}});
  // Inserted here, the swatches take their template and Tab place between the status line and the
  // Offset Y box.
  AddSwatches(c);
  c.push_back({id::kOffsetYBox, Kind::EditBox, "", {59, 146, 77, 14}});
  c.push_back({id::k1BitRadio, Kind::RadioButton, "1Bit", {14, 170, 29, 11}});
  c.push_back({id::k2BitsRadio, Kind::RadioButton, "2Bits", {45, 170, 31, 11}});
  c.push_back({id::k4BitsRadio, Kind::RadioButton, "4Bits", {82, 171, 33, 10}});
  c.push_back({id::kCompressCheck, Kind::CheckBox, "Compress", {118, 171, 43, 10}});
  c.push_back({id::kDeCompressButton, Kind::PushButton, "DeCompress", {65, 195, 43, 14}});
  c.push_back({id::kGetFromIniCheck, Kind::CheckBox, "GetFromIni", {308, 120, 52, 14}});

  c.push_back({kNoControlId, Kind::Label, "SourceFile", {13, 29, 39, 11}});
  c.push_back({kNoControlId, Kind::Label, "FontWidth", {13, 47, 40, 13}});
  c.push_back({kNoControlId, Kind::Label, "FontHeight", {12, 66, 42, 14}});
  c.push_back({kNoControlId, Kind::Label, "Col Num", {14, 87, 31, 13}});
  c.push_back({kNoControlId, Kind::Label, "Row Num", {16, 108, 31, 12}});
  c.push_back({kNoControlId, Kind::Label, "Offset X", {16, 132, 32, 8}});
  c.push_back({kNoControlId, Kind::Label, "Offset Y", {16, 149, 32, 11}});
  c.push_back({kNoControlId, Kind::Label, "TargetBmpFile", {200, 24, 57, 14}});
  c.push_back({kNoControlId, Kind::Label, "TargetBinFile", {203, 48, 56, 13}});
  c.push_back({kNoControlId, Kind::Label, "Target C Code", {200, 75, 60, 11}});
  c.push_back({kNoControlId, Kind::Label, "FileName", {172, 119, 33, 14}});
  c.push_back({kNoControlId, Kind::Label, "Sector (Hex)", {174, 136, 27, 18}});
  AddSwatchLabels(c);
  c.push_back({kNoControlId, Kind::GroupBox, "SourceArea", {7, 11, 156, 204}});
  c.push_back({kNoControlId, Kind::GroupBox, "TargetArea", {170, 11, 197, 81}});
  c.push_back({kNoControlId, Kind::GroupBox, "Download Area", {170, 104, 197, 58}});
  c.push_back({kNoControlId, Kind::GroupBox, "Palette", {170, 174, 197, 41}});
  return dialog;
}

DialogTemplate BuildAboutBoxTemplate() {
  DialogTemplate dialog{"关于 Vandrel", kDialogFontFace, kDialogFontPointSize, true, 235, 55, {}};
  dialog.controls.push_back({kNoControlId, Kind::Icon, "", {11, 17, 20, 20}});
  // Static, because the ControlTemplate keeps only the c_str pointer, and the template outlives
  // this call in AboutBoxTemplate's static.
  static const std::string versionText = std::string("Vandrel ") + kVersion + " 版";  // the version of CMakeLists.txt
  dialog.controls.push_back({kNoControlId, Kind::Label, versionText.c_str(), {40, 10, 119, 8}});
  dialog.controls.push_back({kAboutOkId, Kind::PushButton, "确定", {178, 7, 50, 14}});
  return dialog;
}

constexpr int kAverageWidthSampleLength = 52;

}  // namespace

const DialogTemplate& MainWindowTemplate() {
  // Built on the first call; C++ makes this initialisation happen once even with concurrent
  // callers. The returned reference stays valid for the rest of the program.
  static const DialogTemplate dialog = BuildMainWindowTemplate();
  return dialog;
}

const DialogTemplate& AboutBoxTemplate() {
  static const DialogTemplate dialog = BuildAboutBoxTemplate();
  return dialog;
}

DialogUnits DialogUnits::FromLetterSample(int sampleWidth, int charHeight) {
  // Rounded to the nearest pixel, as the platform does.
  return DialogUnits((sampleWidth / (kAverageWidthSampleLength / 2) + 1) / 2, charHeight);
}

// The added half-divisor rounds to the nearest pixel. For 77 units with baseX 7: (539 + 2) / 4 =
// 135, where 134.75 is exact.
int DialogUnits::ToPixelsX(int units) const { return (units * baseX_ + 2) / 4; }
// For 14 units with baseY 16: (224 + 4) / 8 = 28.
int DialogUnits::ToPixelsY(int units) const { return (units * baseY_ + 4) / 8; }

DialogRect DialogUnits::ToPixels(const DialogRect& rect) const {
  // Each field is converted on its own, so the right edge can differ by a pixel from converting x
  // + width.
  return {ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.width), ToPixelsY(rect.height)};
}

}  // namespace cutimage
