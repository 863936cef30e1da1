#include "Main/SystemLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace section3d {

void TranslateQtTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  // "qtbase" holds every text of Qt Widgets; the catalogue "qt" would add modules we never show.
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace section3d
