#include "support/ui_scene.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include "files/paths.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

fs::path& scratchFolder() {
  static fs::path folder;
  return folder;
}

fs::path standinFolder() { return scratchFolder() / "standins"; }

}  // namespace

void useScratch(const fs::path& scratch) {
  scratchFolder() = scratch;
  fs::create_directories(scratch / "home");
  fs::create_directories(standinFolder());
  setenv("HOME", (scratch / "home").c_str(), 1);
  setenv("VERROWIN_SAVE_DIR", (scratch / "support").c_str(), 1);
  setenv("VERROWIN_STANDIN_DIR", standinFolder().c_str(), 1);
}

fs::path home() { return scratchFolder() / "home"; }
fs::path fixtures() { return VERROWIN_FIXTURES; }
fs::path settingsText() { return Paths::ini(); }

fs::path makeDisc(std::string_view name) {
  const fs::path disc = home() / "Games" / name;
  writeFile(disc / "tolvane.exe", "MZ");
  return disc;
}

void writeSave(int slot, std::string_view name, std::chrono::system_clock::time_point time) {
  std::string header(242, '\0');
  header.replace(0, name.size(), name);
  const fs::path file = Paths::saves() / (std::to_string(slot) + ".sav");
  writeFile(file, header + "rest of the game");
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(time));
}

void clearSupport() {
  std::error_code error;
  fs::remove_all(Paths::support(), error);
  for (const auto& entry : fs::directory_iterator(standinFolder())) fs::remove_all(entry.path(), error);
}

Hold::Hold(std::string_view standin) : m_fifo(standinFolder() / (std::string(standin) + ".hold")) {
  if (mkfifo(m_fifo.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make " << m_fifo;
}

Hold::~Hold() { release(); }

void Hold::release() {
  if (m_released) return;
  m_released = true;
  // Opening for writing waits until the stand-in reads, which it does
  // from its start: it then reads the end of the stream and goes on.
  const int fd = ::open(m_fifo.c_str(), O_WRONLY);
  ::unlink(m_fifo.c_str());
  if (fd >= 0) ::close(fd);
}

void standinEndsWith(std::string_view standin, int status) {
  writeFile(standinFolder() / (std::string(standin) + ".status"), std::to_string(status) + "\n");
}

void standinEndsNormally(std::string_view standin) {
  std::error_code error;
  fs::remove(standinFolder() / (std::string(standin) + ".status"), error);
}

int standinStarts(std::string_view standin) {
  const std::string prefix = std::string(standin) + ".";
  int starts = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(standinFolder() / "calls", error))
    if (entry.path().filename().string().starts_with(prefix)) ++starts;
  return starts;
}

Scene::Scene() { view.show(); }

SystemTools Scene::standinTools() {
  SystemTools tools;
  tools.bsdtar = fixtures() / "tools" / "bsdtar";
  tools.chmod = fixtures() / "tools" / "chmod";
  return tools;
}

void Scene::waitFor(const std::function<bool()>& condition) {
  ASSERT_TRUE(loop.runUntil(condition)) << "the model went idle first";
  QCoreApplication::processEvents();
}

}  // namespace verrowin::testing
