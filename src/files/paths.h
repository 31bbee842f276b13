// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace verrowin {

// What a run of the launcher fixes: the support folder and the kit, and
// the files in the support folder, joined once.
class Locations {
 public:
  Locations(std::filesystem::path support, std::optional<std::filesystem::path> kit);

  // The ones the environment gives, worked out once at the first use and
  // fixed for the life of the process. Nothing the launcher does changes
  // them first (its own setenv only writes back the same folder, absolute,
  // and a kit folder it remembers is for its next start).
  static const Locations& fromEnvironment();

  const std::filesystem::path& support() const { return m_support; }
  const std::filesystem::path& ini() const { return m_ini; }
  const std::filesystem::path& saves() const { return m_saves; }
  const std::filesystem::path& screenshots() const { return m_screenshots; }
  const std::filesystem::path& disc() const { return m_disc; }
  const std::filesystem::path& engineDir() const { return m_engineDir; }
  const std::optional<std::filesystem::path>& kit() const { return m_kit; }

  // The engine, looked up afresh at every use so that one a build has just
  // put in place is found at once, for a run whose kit is the one given
  // (none: no kit).
  std::optional<std::filesystem::path> engine(const std::optional<std::filesystem::path>& kit) const;

 private:
  std::filesystem::path m_support;
  std::filesystem::path m_ini = m_support / "verrowin.ini";
  std::filesystem::path m_saves = m_support / "QUARMBLE" / "TOLVANE";
  std::filesystem::path m_screenshots = m_support / "screenshots";
  std::filesystem::path m_disc = m_support / "disc";
  std::filesystem::path m_engineDir = m_support / "engine";
  std::optional<std::filesystem::path> m_kit;
};

// The source tree the resources name, looked up afresh at every use.
std::optional<std::filesystem::path> sourceRoot();

// The environment's locations, for the window and the shell; the model is
// given its own Locations.
struct Paths {
  static const std::filesystem::path& support() { return Locations::fromEnvironment().support(); }
  // The support folder when VERROWIN_SAVE_DIR does not move it.
  static std::filesystem::path defaultSupport();
  static const std::filesystem::path& ini() { return Locations::fromEnvironment().ini(); }
  static const std::filesystem::path& saves() { return Locations::fromEnvironment().saves(); }
  static const std::filesystem::path& screenshots() { return Locations::fromEnvironment().screenshots(); }
  static const std::filesystem::path& disc() { return Locations::fromEnvironment().disc(); }
  static const std::filesystem::path& engineDir() { return Locations::fromEnvironment().engineDir(); }

  static const std::optional<std::filesystem::path>& kit() { return Locations::fromEnvironment().kit(); }
  static std::optional<std::filesystem::path> sourceRoot() { return verrowin::sourceRoot(); }
  static std::optional<std::filesystem::path> engine() { return Locations::fromEnvironment().engine(kit()); }
};

}  // namespace verrowin
