#include "win32/dialog_memory.h"

#include "platform/wide_text.h"

namespace cutimage::win32 {
namespace {

// The predefined window classes, as the template's ordinals name them.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kOrdinalMarker = 0xFFFF;
constexpr WORD kExtendedTemplateVersion = 1;

WORD ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox:
    case ControlKind::Swatch:
      return kEditClass;
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
      return kButtonClass;
    case ControlKind::StatusText:
    case ControlKind::Label:
    case ControlKind::CenteredLabel:
    case ControlKind::Icon:
      return kStaticClass;
  }
  return kStaticClass;
}

}  // namespace

DWORD ControlStyle(const ControlTemplate& control) {
  DWORD style = WS_CHILD | WS_VISIBLE;
  if (control.disabled) style |= WS_DISABLED;
  switch (control.kind) {
    case ControlKind::EditBox:
      style |= WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (control.centred ? ES_CENTER : ES_LEFT);
      break;
    case ControlKind::Swatch:
      style |= ES_AUTOHSCROLL | (control.centred ? ES_CENTER : ES_LEFT);
      break;
    case ControlKind::PushButton:
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ControlKind::RadioButton:
      style |= BS_AUTORADIOBUTTON;  // not a Tab stop
      break;
    case ControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX | WS_TABSTOP;
      break;
    case ControlKind::GroupBox:
      style |= BS_GROUPBOX;
      break;
    // Static texts show file names, whose "&" must not become an underline.
    case ControlKind::StatusText:
      style |= SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_SUNKEN | SS_NOPREFIX;
      break;
    case ControlKind::Label:
      style |= SS_LEFT | SS_NOPREFIX;  // wraps at its width, as "Sector (Hex)" does
      break;
    case ControlKind::CenteredLabel:
      style |= SS_CENTER | SS_NOPREFIX;
      break;
    case ControlKind::Icon:
      style |= SS_ICON | SS_CENTERIMAGE;
      break;
  }
  return style;
}

DWORD ControlExStyle(const ControlTemplate& control) {
  return control.kind == ControlKind::Swatch ? WS_EX_STATICEDGE : 0;
}

InMemoryDialog::InMemoryDialog(const DialogTemplate& dialog) {
  DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  if (dialog.hasSystemMenu) style |= WS_SYSMENU;
  AddWord(kExtendedTemplateVersion);
  AddWord(kOrdinalMarker);  // the signature of the extended form
  AddDWord(0);              // help id
  AddDWord(0);              // extended style
  AddDWord(style);
  AddWord(static_cast<WORD>(dialog.controls.size()));
  AddWord(0);  // x and y: DS_CENTER places the dialog
  AddWord(0);
  AddWord(static_cast<WORD>(dialog.width));
  AddWord(static_cast<WORD>(dialog.height));
  AddWord(0);  // no menu
  AddWord(0);  // the dialog's own window class
  AddText(dialog.caption);
  AddWord(static_cast<WORD>(dialog.fontPointSize));
  AddWord(FW_NORMAL);
  // Not italic; the Chinese character set, so that a face with the captions' glyphs
  // stands in where the template's own is missing.
  AddWord(MAKEWORD(FALSE, GB2312_CHARSET));
  AddText(dialog.fontFace);

  bool previousWasRadio = false;
  for (const ControlTemplate& control : dialog.controls) {
    // A run of radio buttons is one group: it starts a group and so does the
    // control after it.
    const bool isRadio = control.kind == ControlKind::RadioButton;
    AddControl(control, isRadio != previousWasRadio);
    previousWasRadio = isRadio;
  }
}

void InMemoryDialog::AddDWord(DWORD value) {
  AddWord(LOWORD(value));
  AddWord(HIWORD(value));
}

void InMemoryDialog::AddText(const char* utf8) {
  const std::wstring text = WideText(utf8);
  words_.insert(words_.end(), text.begin(), text.end());
  AddWord(0);
}

void InMemoryDialog::AlignToDWord() {
  if (words_.size() % 2 != 0) AddWord(0);
}

void InMemoryDialog::AddControl(const ControlTemplate& control, bool startsGroup) {
  AlignToDWord();
  AddDWord(0);  // help id
  AddDWord(ControlExStyle(control));
  AddDWord(ControlStyle(control) | (startsGroup ? WS_GROUP : 0));
  AddWord(static_cast<WORD>(control.rect.x));
  AddWord(static_cast<WORD>(control.rect.y));
  AddWord(static_cast<WORD>(control.rect.width));
  AddWord(static_cast<WORD>(control.rect.height));
  // Labels and group boxes share the platform's "no id", -1.
  AddDWord(static_cast<DWORD>(control.id));
  AddWord(kOrdinalMarker);
  AddWord(ClassOf(control.kind));
  AddText(control.text);
  AddWord(0);  // no creation data
}

}  // namespace cutimage::win32
