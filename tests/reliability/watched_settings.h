// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "helper_process.h"
#include "support/temp_folder.h"

namespace verrowin::testing {

// The settings file as the launcher and the engine share it: the engine's
// lines, then the launcher's ten keys, in a fresh support folder; and the
// engine's stand-in reading it whole without pause.
class WatchedSettingsFile {
 public:
  WatchedSettingsFile();

  // The engine's lines, which every whole file starts with.
  const std::string& engineLines() const { return m_engineLines; }

  struct Reads {
    long reads = -1;
    long torn = -1;
  };
  // Stops the reader and gives what it counted.
  Reads stopReading();

 private:
  TempFolder m_scratch;
  std::string m_engineLines;
  std::unique_ptr<HelperProcess> m_reader;
};

}  // namespace verrowin::testing
