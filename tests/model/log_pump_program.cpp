// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's --log-pump mode, for the model's tests, which run without
// the window's launcher.
#include <string_view>

#include "platform/log_pump.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--log-pump") return 2;
  return verrowin::runLogPump(argv[2]);
}
