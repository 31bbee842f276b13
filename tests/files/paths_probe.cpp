// SPDX-License-Identifier: GPL-3.0-or-later
// Runs steps given as arguments and prints what the lookups find, so that a
// test can watch lookups that are fixed at first use in a fresh process:
//   print            every location, one "name=value" line each
//   touch:PATH       creates an empty file
//   exec:PATH        creates an executable file
//   setenv:NAME=V    changes our environment
//   getenv:NAME      prints "env NAME=value" of our environment now
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/paths.h"

namespace {

// One line per location: a line break inside a path is printed as "\\n".
std::string shown(const std::optional<std::filesystem::path>& path) {
  if (!path) return "none";
  std::string text;
  for (char c : path->string()) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  return text;
}

void printAll() {
  using verrowin::Paths;
  std::printf("support=%s\nini=%s\nsaves=%s\nscreenshots=%s\ndisc=%s\nengineDir=%s\n", Paths::support().c_str(),
              Paths::ini().c_str(), Paths::saves().c_str(), Paths::screenshots().c_str(), Paths::disc().c_str(),
              Paths::engineDir().c_str());
  std::printf("kit=%s\nsourceRoot=%s\nengine=%s\n", shown(Paths::kit()).c_str(), shown(Paths::sourceRoot()).c_str(),
              shown(Paths::engine()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    if (step == "print") {
      printAll();
    } else if (step.starts_with("touch:")) {
      std::ofstream(step.substr(6));
    } else if (step.starts_with("exec:")) {
      std::ofstream(step.substr(5)) << "#!/bin/sh\n";
      chmod(step.substr(5).c_str(), 0755);
    } else if (step.starts_with("getenv:")) {
      const char* value = getenv(step.substr(7).c_str());
      std::printf("env %s=%s\n", step.substr(7).c_str(), value ? value : "(unset)");
    } else if (step.starts_with("setenv:")) {
      std::string assignment = step.substr(7);
      std::size_t equals = assignment.find('=');
      setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
    }
  }
  return 0;
}
