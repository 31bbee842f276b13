// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

namespace verrowin {

// Loads the system's fonts on threads of their own while the application
// connects to the display. Fontconfig reads and parses every file of its
// configuration at the first use of a font, and Qt then lists every font
// installed: together the largest cost of a start, paid on the main thread
// otherwise, while the connection spends much of its time waiting. Made
// before the application object; where no thread can start, the first font
// loads them as before.
class FontPreload {
 public:
  FontPreload();
  ~FontPreload();
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  // Before the first font is used: the fonts' list.
  void wait();
  // Before the application ends, whose end destroys fontconfig's state:
  // the configuration thread as well.
  void finish();

  // After wait(): the installed family Qt would settle on for each generic
  // name the window may ask for (lookUpGenericFamilies()), where the lookup
  // was done in time.
  const QHash<QString, QString>& genericFamilies() const { return m_genericFamilies; }

 private:
  struct Lookups;
  void takeLookups();

  std::unique_ptr<Lookups> m_lookups;
  std::thread m_configuring;
  std::thread m_listing;
  QStringList m_installed;
  QHash<QString, QString> m_genericFamilies;
};

}  // namespace verrowin
