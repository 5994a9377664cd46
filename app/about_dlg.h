// The About box: the program's icon, its name and version, and an OK button.
#pragma once

#include <QDialog>

namespace cutimage::app {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* owner = nullptr);
};

}  // namespace cutimage::app
