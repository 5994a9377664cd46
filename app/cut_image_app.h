// The application object: it opens the main window modally, and the program ends
// when the window closes, however it closes.
#pragma once

#include <QApplication>

#include "app/translations.h"

namespace cutimage::app {

class CCutImageApp {
 public:
  CCutImageApp(int& argc, char** argv);

  // Runs the main window and returns the program's exit code. With
  // "--screenshot FILE" the window opens, is saved as a PNG picture and closes.
  int InitInstance();

 private:
  QApplication application_;
  Translations translations_{QLocale::system()};  // the user's language, as LANG says
};

}  // namespace cutimage::app
