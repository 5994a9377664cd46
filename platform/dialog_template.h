// The layouts of the two dialogs, in dialog units, and their conversion to pixels:
// the data every window front end builds its dialogs from. The main window's
// controls are listed in template order, which is also the order of the Tab key.
#pragma once

#include <vector>

namespace cutimage {

enum class ControlKind {
  EditBox,     // single-line box with a border
  PushButton,
  RadioButton,
  CheckBox,
  StatusText,  // static text with a sunken edge
  Swatch,      // disabled edit box with a sunken edge showing a palette entry
  Label,       // static text, no id
  CenteredLabel,
  GroupBox,
  Icon,
};

struct DialogRect {
  int x, y, width, height;
};

struct ControlTemplate {
  int id;  // kNoControlId for labels and group boxes
  ControlKind kind;
  const char* text;  // UTF-8
  DialogRect rect;
  bool disabled = false;
  bool centred = false;  // edit boxes: the text is centred rather than left-aligned
};

inline constexpr int kNoControlId = -1;

struct DialogTemplate {
  const char* caption;    // UTF-8
  const char* fontFace;   // UTF-8; a front end may fall back to a face the system has
  int fontPointSize;
  bool hasSystemMenu;     // and with it a close box
  int width, height;      // dialog units
  std::vector<ControlTemplate> controls;
};

// Template 102: the main window.
const DialogTemplate& MainWindowTemplate();

// The About entry of a system menu, where the window has one: its command id and
// its text (string 101).
inline constexpr int kAboutCommandId = 16;
inline constexpr const char* kAboutMenuText = "关于 Vandrel(&A)...";

// Template 100: the About box. Its OK button has id kAboutOkId.
inline constexpr int kAboutOkId = 1;
const DialogTemplate& AboutBoxTemplate();

// Pixels per dialog unit as the platform's dialogs work them out: a horizontal
// unit is a quarter of the font's average character width (taken over the
// letters A-Z and a-z), a vertical unit an eighth of the character height.
class DialogUnits {
 public:
  DialogUnits(int averageCharWidth, int charHeight) : baseX_(averageCharWidth), baseY_(charHeight) {}
  // The units of a font whose 52 letters A-Z and a-z take sampleWidth pixels in all.
  static DialogUnits FromLetterSample(int sampleWidth, int charHeight);

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  DialogRect ToPixels(const DialogRect& rect) const;

 private:
  int baseX_;
  int baseY_;
};

// The letters over which the platform averages a font's character width.
inline constexpr const char* kAverageWidthSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace cutimage
