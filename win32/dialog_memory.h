// A dialog template in the platform's in-memory form: a DLGTEMPLATEEX followed by
// one DLGITEMTEMPLATEEX a control, so that the dialogs need no resource compiler.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/dialog_template.h"

namespace cutimage::win32 {

class InMemoryDialog {
 public:
  explicit InMemoryDialog(const DialogTemplate& dialog);

  // For DialogBoxIndirectParamW and CreateDialogIndirectParamW.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AddWord(WORD value) { words_.push_back(value); }
  void AddDWord(DWORD value);
  void AddText(const char* utf8);  // zero-terminated UTF-16
  void AlignToDWord();
  void AddControl(const ControlTemplate& control, bool startsGroup);

  // Allocated with operator new, so its start is aligned for the DWORDs.
  std::vector<WORD> words_;
};

// The window styles of a template control, and its extended styles.
DWORD ControlStyle(const ControlTemplate& control);
DWORD ControlExStyle(const ControlTemplate& control);

}  // namespace cutimage::win32
