#include "app/about_dlg.h"

#include <QPushButton>

#include "app/app_icon.h"
#include "app/dialog_builder.h"

namespace cutimage::app {

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
  // A caption bar with a close box; the box closes like the OK button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(AppIcon());
  BuiltDialog built = BuildDialog(*this, AboutBoxTemplate());
  auto* ok = static_cast<QPushButton*>(built.controls.at(kAboutOkId));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace cutimage::app
