// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace verrowin {

void installTranslations(QCoreApplication& application) {
  auto* ours = new QTranslator(&application);
  if (!ours->load(QLocale(), QStringLiteral("verrowin"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    delete ours;
    return;
  }
  // Qt's own texts (the file chooser's buttons) in the language we chose,
  // when the system has them; never in a language we do not ship. Installed
  // first, so that ours are looked up before them.
  auto* qt = new QTranslator(&application);
  if (qt->load(QLocale(ours->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    application.installTranslator(qt);
  else
    delete qt;
  application.installTranslator(ours);
}

}  // namespace verrowin
