#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace cutimage::app {

Translations::Translations(const QLocale& locale) {
  // Built into the program, so that it needs no file beside it.
  ownInstalled_ = own_.load(locale, QStringLiteral("cutimage"), QStringLiteral("_"), QStringLiteral(":/i18n")) &&
                  QCoreApplication::installTranslator(&own_);
  if (!ownInstalled_) return;  // Qt's buttons in Chinese beside English texts would read oddly
  qtInstalled_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
  if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
  if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
}

}  // namespace cutimage::app
