// The window's own texts in the user's language. The dialog's captions and the
// messages of the commands are not among them: they read the same in every language.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace cutimage::app {

// Installs, for as long as it lives, this program's catalogue for the locale and Qt's
// own (its message boxes' buttons, its file choosers) where the system has it. For a
// language without a catalogue nothing is installed and the texts stay English.
class Translations {
 public:
  explicit Translations(const QLocale& locale);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // Whether this program's catalogue was found for the locale.
  bool Installed() const { return ownInstalled_; }

 private:
  QTranslator own_;
  QTranslator qt_;
  bool ownInstalled_ = false;
  bool qtInstalled_ = false;
};

}  // namespace cutimage::app
