// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace verrowin {

// Installs the translation of the window's fixed texts for the user's
// locale, when we ship one (German), with Qt's own texts in the same
// language. Every other locale keeps the English texts.
void installTranslations(QCoreApplication& application);

// The text in the user's language when we ship it, for what is printed
// before the application object exists (the command line's texts).
QString translatedEarly(const char* context, const char* text);

}  // namespace verrowin
