// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_write.h"
#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/home.h"
#include "platform/log_file.h"

namespace verrowin {

void LauncherModel::keepReport(const std::string& report) {
  const std::filesystem::path path = m_locations.support() / "report.txt";
  const std::string shown = abbreviatingWithTilde(path.string());
  // Made anew as the logs are: a link in its place sends nothing elsewhere.
  LogFile file(path);
  std::error_code error =
      file.descriptor() < 0 ? std::error_code(errno, std::generic_category()) : writeAll(file.descriptor(), report);
  if (error)
    setStatus(Status::failure(
        MODEL_TEXT("Status", "Report for help copied to the clipboard; it could not be saved as %1: %2"),
        {shown, error.message()}));
  else
    setStatus(Status::quiet(MODEL_TEXT("Status", "Report for help copied to the clipboard and saved as %1."), {shown}));
}

}  // namespace verrowin
