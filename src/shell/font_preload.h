// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace verrowin {

// Loads the system's fonts on a thread of its own while the application
// connects to the display. Fontconfig reads and parses every file of its
// configuration at the first use of a font, and Qt then lists every font
// installed: together the largest cost of a start, paid on the main thread
// otherwise, while the connection spends much of its time waiting. Made
// before the application object; where no thread can start, the first font
// loads them as before.
class FontPreload {
 public:
  FontPreload();
  ~FontPreload() { wait(); }
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  // Before the first font is used (two first uses at once would each load
  // the whole configuration), and before the application ends.
  void wait();

 private:
  std::thread m_loading;
};

}  // namespace verrowin
