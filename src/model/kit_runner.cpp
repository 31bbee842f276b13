// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/kit_runner.h"

#include "files/kit_folder.h"
#include "model/kit_command.h"
#include "platform/capped_log.h"

namespace verrowin {

ChildSpec kitCommand(const std::filesystem::path& kit, const std::vector<std::string>& arguments) {
  ChildSpec command;
  command.executable = kitInterpreter(kit);
  // Isolated mode keeps our environment from configuring the kit's
  // interpreter; -B keeps it from writing bytecode into the kit.
  command.arguments = {"-I", "-B", (kit / "verrowin_kit.py").string()};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return command;
}

ExitStatus runKit(const std::filesystem::path& kit, const std::vector<std::string>& arguments,
                  const std::optional<std::filesystem::path>& log) {
  return runLogged(kitCommand(kit, arguments), log);
}

}  // namespace verrowin
