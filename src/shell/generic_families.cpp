// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/generic_families.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace verrowin {
namespace {

// A generic family name the window may ask for, and the generic family
// that its style hint makes Qt add.
struct Generic {
  const char* name;
  const char* hintFamily;
};
constexpr std::array<Generic, genericNameCount> generics = {{{"serif", "serif"}, {"Sans Serif", nullptr}}};

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The first family of fontconfig's fonts sorted for a generic name, other
// than the name, asked for as Qt asks when a font names a family it does
// not have: upright, in the desktop's language, the style hint's generic
// family (if any) as a weak second choice.
std::string firstFamilyFor(Generic generic) {
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return {};
  const auto* name = reinterpret_cast<const FcChar8*>(generic.name);
  FcPatternAddString(pattern.get(), FC_FAMILY, name);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  if (const Pattern defaults(FcPatternCreate()); defaults) {
    FcDefaultSubstitute(defaults.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch)
      FcPatternAddString(pattern.get(), FC_LANG, language);
  }
  if (generic.hintFamily) {
    FcValue weak;
    weak.type = FcTypeString;
    weak.u.s = reinterpret_cast<const FcChar8*>(generic.hintFamily);
    FcPatternAddWeak(pattern.get(), FC_FAMILY, weak, FcTrue);
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return {};
  for (int i = 0; i < sorted->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, name) != 0)
      return reinterpret_cast<const char*>(family);
  }
  return {};
}

}  // namespace

std::optional<GenericLookups> lookUpGenericFamilies(const std::atomic_bool& wanted) {
  GenericLookups found;
  for (std::size_t i = 0; i < generics.size(); ++i) {
    if (!wanted.load(std::memory_order_relaxed)) return std::nullopt;
    found[i] = firstFamilyFor(generics[i]);
  }
  return found;
}

QHash<QString, QString> genericFamiliesAmong(const GenericLookups& found, const QStringList& installed) {
  QHash<QString, QString> families;
  for (std::size_t i = 0; i < generics.size(); ++i) {
    const QString family = QString::fromStdString(found[i]);
    if (!family.isEmpty() && installed.contains(family, Qt::CaseInsensitive))
      families.insert(QString::fromLatin1(generics[i].name), family);
  }
  return families;
}

}  // namespace verrowin
