// Makes the widgets of a dialog template: one widget a control, placed by the
// template's dialog units converted with the dialog's font.
#pragma once

#include <QDialog>
#include <QFont>
#include <map>
#include <vector>

#include "platform/dialog_template.h"

namespace cutimage::app {

// The font of both templates: their 9 point face where the system has it, else
// one that has the CJK glyphs of the captions.
QFont DialogFont();

// Pixels per dialog unit of a font, as the platform's dialogs work them out.
DialogUnits DialogUnitsOf(const QFont& font);

struct BuiltDialog {
  std::map<int, QWidget*> controls;  // by control id
  std::vector<QWidget*> tabOrder;    // the controls with an id, in template order
};

// Gives dialog the template's font, caption and fixed size, and makes its
// controls. Push buttons never become the default button by themselves; group
// boxes lie beneath the controls they frame.
BuiltDialog BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

}  // namespace cutimage::app
