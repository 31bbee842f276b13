// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text.h"
#include "model/disc/unusable_path.h"
#include "model/launcher_model.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Case does not matter, so "DISC.ISO" passes; a .zip counts only while there is a kit to unpack
// it.
bool isImageName(const fs::path& path, bool kitPresent) {
  const std::string extension = lowercasedAscii(path.extension().string());
  return extension == ".iso" || extension == ".img" || (extension == ".zip" && kitPresent);
}

std::string shownName(const fs::path& path) {
  const fs::path name = path.filename();
  // A path ending in a slash has an empty filename, so "/media/disc/" is shown whole.
  return name.empty() ? path.string() : name.string();
}

}  // namespace

void LauncherModel::takeIn(const fs::path& path) {
  if (!idle()) return;
  // Has to come before the lookup: for a path over the system's limit fs::status gives no file
  // type, and the user would read "no such file or folder" instead.
  if (std::optional<Status> refusal = refusalOfTooLongPath(path)) {
    setStatus(*refusal);
    return;
  }
  std::error_code error;
  // Follows links, so a link to an image or folder is taken like its target; with the error_code a
  // failed lookup does not throw.
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) {
    useFolder(path);
  } else if (fs::is_regular_file(status) && isImageName(path, m_kit.has_value())) {
    useImage(path);
  } else if (!fs::exists(status)) {
    setStatus(
        Status::failure(MODEL_TEXT("Status", "Cannot use %1: there is no such file or folder."), {shownName(path)}));
  } else if (m_kit) {
    // Left for whatever exists but is neither folder nor image, such as a text file or a FIFO.
    setStatus(Status::failure(
        MODEL_TEXT("Status",
                   "Cannot use %1: only a disc image (.iso, .img or .zip) or a folder with the disc's files will do."),
        {shownName(path)}));
  } else {
    setStatus(Status::failure(
        MODEL_TEXT("Status",
                   "Cannot use %1: only a disc image (.iso or .img) or a folder with the disc's files will do."),
        {shownName(path)}));
  }
}

void LauncherModel::refuseDrop() {
  setStatus(Status::failure(
      MODEL_TEXT("Status", "Only one disc image or one folder with the disc's files can be dropped here.")));
}

}  // namespace verrowin
