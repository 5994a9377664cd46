// The layouts of the two dialogs, in dialog units, and their conversion to pixels.
// The main window's controls are listed in template order, which is also the order
// of the Tab key.
#pragma once

#include <QFont>
#include <QRect>
#include <vector>

namespace cutimage::app {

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
};

inline constexpr int kNoControlId = -1;

struct DialogTemplate {
  const char* caption;  // UTF-8
  int width, height;    // dialog units
  std::vector<ControlTemplate> controls;
};

// Template 102: the main window.
const DialogTemplate& MainWindowTemplate();

// Template 100: the About box. Its OK button has id kAboutOkId.
inline constexpr int kAboutOkId = 1;
const DialogTemplate& AboutBoxTemplate();

// The font of both templates: a 9 point face that has the CJK glyphs of the captions.
QFont DialogFont();

// Pixels per dialog unit as the platform's dialogs work them out: a horizontal
// unit is a quarter of the font's average character width (taken over the
// letters A-Z and a-z), a vertical unit an eighth of the character height.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  DialogUnits(int averageCharWidth, int charHeight) : baseX_(averageCharWidth), baseY_(charHeight) {}

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  QRect ToPixels(const DialogRect& rect) const;

 private:
  int baseX_;
  int baseY_;
};

}  // namespace cutimage::app
