// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace verrowin {

// Loads the system's font configuration on a thread of its own while the
// application connects to the display. Fontconfig reads and parses every
// file of its configuration at the first use of a font, the largest single
// cost of a start, and the connection spends much of its time waiting for
// the display and the session bus. Where no thread can start, the first
// font loads it as before.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload() { wait(); }
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Before the first font is used: two first uses at once would each load
  // the whole configuration.
  void wait();

 private:
  std::thread m_loading;
};

}  // namespace verrowin
