// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_identity.h"

#include <functional>

#include "platform/home.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

constexpr int offsetStep = 32;
constexpr int offsetSteps = 4;

bool isDefault(const std::filesystem::path& support, const std::filesystem::path& defaultSupport) {
  // "~/.local/share/VerrowinFarrowmile/" is the default folder too.
  return (support / "").lexically_normal() == (defaultSupport / "").lexically_normal();
}

}  // namespace

QString windowTitleFor(const std::filesystem::path& support, const std::filesystem::path& defaultSupport) {
  QString game = QStringLiteral("Wrenfold Overmoor");
  if (isDefault(support, defaultSupport)) return game;
  // The game's name last: the platform adds the application's name to a
  // title that does not end with it.
  return fromPath(abbreviatingWithTilde(support.string())) + QStringLiteral(" \u2014 ") + game;
}

QPoint openingOffsetFor(const std::filesystem::path& support, const std::filesystem::path& defaultSupport) {
  if (isDefault(support, defaultSupport)) return {};
  const int steps = 1 + static_cast<int>(std::hash<std::string>{}(support.lexically_normal().string()) % offsetSteps);
  const int offset = TextStyles::scaled(offsetStep) * steps;
  return {offset, offset};
}

}  // namespace verrowin
