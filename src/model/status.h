// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Marks an English status pattern for the translators. It expands to the
// text alone; lupdate reads it as QT_TRANSLATE_NOOP, so the view finds the
// German under the same context. The context is always "Status".
#define MODEL_TEXT(context, text) text

namespace verrowin {

// How the window shows a status: a quiet note, work under way, or a
// failure the user has to act on.
enum class StatusKind { Quiet, Progress, Failure };

// The status line as the model publishes it: its kind, the English pattern
// with %1, %2… for the run-time arguments (the translators' key), and the
// arguments themselves.
struct Status {
  StatusKind kind = StatusKind::Quiet;
  std::string pattern;
  std::vector<std::string> arguments;

  // The English text, each %N replaced by its argument.
  std::string text() const;

  static Status quiet(std::string pattern, std::vector<std::string> arguments = {});
  static Status progress(std::string pattern, std::vector<std::string> arguments = {});
  static Status failure(std::string pattern, std::vector<std::string> arguments = {});

  bool operator==(const Status&) const = default;
};

}  // namespace verrowin
