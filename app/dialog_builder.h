// Makes the widgets of a dialog template: one widget a control, placed by the
// template's dialog units converted with the dialog's font.
#pragma once

#include <QDialog>
#include <map>
#include <vector>

#include "app/dialog_template.h"

namespace cutimage::app {

struct BuiltDialog {
  std::map<int, QWidget*> controls;  // by control id
  std::vector<QWidget*> tabOrder;    // the controls with an id, in template order
};

// Gives dialog the template's font, caption and fixed size, and makes its
// controls. Push buttons never become the default button by themselves; group
// boxes lie beneath the controls they frame.
BuiltDialog BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

}  // namespace cutimage::app
