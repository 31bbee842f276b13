// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace verrowin {

namespace {

bool loadOurs(QTranslator& translator) {
  return translator.load(QLocale(), QStringLiteral("verrowin"), QStringLiteral("_"), QStringLiteral(":/i18n"));
}

}  // namespace

QString translatedEarly(const char* context, const char* text) {
  // Before the application object is made, QCoreApplication::translate
  // has no translators to ask, so the catalogue is asked itself.
  static const std::unique_ptr<QTranslator> ours = [] {
    auto translator = std::make_unique<QTranslator>();
    return loadOurs(*translator) ? std::move(translator) : nullptr;
  }();
  const QString translation = ours ? ours->translate(context, text) : QString();
  return translation.isEmpty() ? QString::fromUtf8(text) : translation;
}

void installTranslations(QCoreApplication& application) {
  auto* ours = new QTranslator(&application);
  if (!loadOurs(*ours)) {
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
