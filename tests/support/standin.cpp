// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/standin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

fs::path control(std::string_view name, std::string_view what) {
  return standinFolder() / (std::string(name) + "." + std::string(what));
}

// The last item may or may not end in a NUL: "a\0b\0" and "a\0b" both give a and b. Empty items in
// between are kept, so "a\0\0b" gives three, and empty input gives none.
std::vector<std::string> nulSeparated(const std::string& bytes) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    items.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::vector<std::string> sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

std::string firstLine(const fs::path& path) {
  std::string text = readFile(path);
  // Without a newline find() gives npos, and substr() then returns the whole text.
  return text.substr(0, text.find('\n'));
}

// An empty first line gives -1, the same as the defaults in Call; a line that does not start with
// a number makes stol throw.
long number(const fs::path& path) {
  std::string text = firstLine(path);
  return text.empty() ? -1 : std::stol(text);
}

}  // namespace

fs::path standinFolder() {
  const char* folder = std::getenv("VERROWIN_STANDIN_DIR");
  if (!folder) throw std::logic_error("VERROWIN_STANDIN_DIR is not set");
  return folder;
}

std::vector<Call> callsOf(std::string_view name) {
  std::vector<Call> calls;
  std::string prefix = std::string(name) + ".";
  // While there is no "calls" folder the iterator starts at its end, and the result is empty
  // rather than an exception.
  std::error_code noCallsYet;
  for (const fs::directory_entry& entry : fs::directory_iterator(standinFolder() / "calls", noCallsYet)) {
    std::string file = entry.path().filename().string();
    // What follows the prefix must be digits alone: for "kit.check", the folder "kit.check.12" is
    // taken and "kit.check.old" is passed over.
    if (!file.starts_with(prefix) || file.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    const fs::path& folder = entry.path();
    Call call;
    call.arguments = nulSeparated(readFile(folder / "args"));
    call.environment = sorted(nulSeparated(readFile(folder / "environ")));
    call.workingDirectory = firstLine(folder / "cwd");
    call.standardOutput = firstLine(folder / "stdout");
    call.standardError = firstLine(folder / "stderr");
    call.outputSizeAtStart = number(folder / "stdout-size");
    call.pid = static_cast<pid_t>(number(folder / "pid"));
    call.session = static_cast<pid_t>(number(folder / "session"));
    call.makeArguments = nulSeparated(readFile(folder / "make-args"));
    call.makeEnvironment = sorted(nulSeparated(readFile(folder / "make-environ")));
    calls.push_back(std::move(call));
  }
  return calls;
}

fs::path fixtures() { return VERROWIN_FIXTURES; }

SystemTools recordingTools() {
  SystemTools tools;
  tools.bsdtar = fixtures() / "tools" / "bsdtar";
  tools.chmod = fixtures() / "tools" / "chmod";
  return tools;
}

void clearStandins() {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(standinFolder(), ignored))
    fs::remove_all(entry.path(), ignored);
}

void answer(std::string_view name, std::string_view status) { writeFile(control(name, "status"), status); }

void writeOutput(std::string_view name, std::string_view out, std::string_view err) {
  writeFile(control(name, "stdout"), out);
  writeFile(control(name, "stderr"), err);
}

void setSettings(std::string_view name, std::string_view lines) { writeFile(control(name, "settings"), lines); }

void writeSave(std::string_view name, int slot, std::string_view saveName) {
  // Slot 3 of "engine.play" goes to engine.play.saves/3.sav.
  writeFile(control(name, "saves") / (std::to_string(slot) + ".sav"), saveSlotBytes(saveName));
}

namespace {

const char* suffixOf(Hold::When when) {
  switch (when) {
    case Hold::When::BeforeOutput:
      return "hold";
    case Hold::When::AfterOutput:
      return "linger";
    case Hold::When::InHelper:
      break;
  }
  return "helper";
}

}  // namespace

Hold::Hold(std::string_view name, When when) : m_fifo(control(name, suffixOf(when))) {
  // mkfifo fails on a path that exists, so a second Hold of the same name and kind throws while
  // the first one's FIFO is there.
  if (::mkfifo(m_fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + m_fifo.string());
}

Hold::~Hold() {
  if (m_writer >= 0) ::close(m_writer);
  if (m_released) return;
  // A test that failed early must not leave a stand-in waiting: a waiting
  // one lets go at once, and one still to come finds no FIFO.
  int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // With no reader the non-blocking open fails at once instead of waiting; with one, this close
  // gives it its end of file.
  if (fd >= 0) ::close(fd);
  ::unlink(m_fifo.c_str());
}

// Has no time limit of its own. The writer is kept open, so a second call returns at once.
void Hold::waitUntilHeld() {
  // Opening for writing waits for the stand-in to open it for reading; it
  // then reads until the last writer is gone.
  if (m_writer < 0) m_writer = ::open(m_fifo.c_str(), O_WRONLY | O_CLOEXEC);
}

void Hold::release() {
  waitUntilHeld();
  ::close(m_writer);
  m_writer = -1;
  ::unlink(m_fifo.c_str());
  // Keeps the destructor off the path, where a later Hold may have made its own FIFO by then.
  m_released = true;
}

}  // namespace verrowin::testing
