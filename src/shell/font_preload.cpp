// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <atomic>
#include <memory>
#include <system_error>

namespace verrowin {
namespace {

// Set as the application has its platform: from then on Qt's font database
// can be filled, from any thread.
constinit std::atomic_flag platformReady;

void sayPlatformReady() {
  platformReady.test_and_set();
  platformReady.notify_all();
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The first family of fontconfig's fonts sorted for a family name, other
// than the name, asked for as Qt asks when a font names a family it does
// not have: upright, in the desktop's language, the style hint's generic
// family (if any) as a weak second choice.
QString firstFamilyFor(const char* family, const char* styleHintFamily) {
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  if (const Pattern defaults(FcPatternCreate()); defaults) {
    FcDefaultSubstitute(defaults.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch)
      FcPatternAddString(pattern.get(), FC_LANG, language);
  }
  if (styleHintFamily) {
    FcValue weak;
    weak.type = FcTypeString;
    weak.u.s = reinterpret_cast<const FcChar8*>(styleHintFamily);
    FcPatternAddWeak(pattern.get(), FC_FAMILY, weak, FcTrue);
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return {};
  for (int i = 0; i < sorted->nfont; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
    QString found = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (found.compare(QLatin1StringView(family), Qt::CaseInsensitive) != 0) return found;
  }
  return {};
}

}  // namespace

FontPreload::FontPreload() {
  // Runs inside the application's constructor, once the platform is made
  // (at once if the application exists already).
  qAddPreRoutine(sayPlatformReady);
  try {
    m_loading = std::thread([this] {
      FcInit();
      const QHash<QString, QString> found = {{QStringLiteral("serif"), firstFamilyFor("serif", "serif")},
                                             {QStringLiteral("Sans Serif"), firstFamilyFor("Sans Serif", nullptr)}};
      platformReady.wait(false);
      // Qt passes over a family it does not list, and so does the window.
      const QStringList installed = QFontDatabase::families();
      for (auto family = found.begin(); family != found.end(); ++family) {
        if (installed.contains(*family, Qt::CaseInsensitive)) m_genericFamilies.insert(family.key(), *family);
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads the fonts when it needs them.
  }
}

void FontPreload::wait() {
  if (m_loading.joinable()) m_loading.join();
}

}  // namespace verrowin
