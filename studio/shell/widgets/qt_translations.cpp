#include "studio/shell/widgets/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool loadQtJapanese(const QString& folder) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return false;
  // The application owns the translator, so it lives as long as the windows.
  auto* translator = new QTranslator(application);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  // Dates and month names in the file dialogs follow the interface's language.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  return true;
}
