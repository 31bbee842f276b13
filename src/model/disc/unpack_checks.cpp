// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/unpack_checks.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "files/kit_folder.h"
#include "platform/home.h"

namespace verrowin {
namespace {

// Turns what the system says about programs, folders and free space into statuses worded for the
// user. The checks probe with access or statvfs and give nothing when they pass. missingTool words
// its failure through couldNotStart, so a tool found absent beforehand reads the same as one whose
// start fails. The margin, 16,777,216 bytes, is added to the needed bytes in roomToUnpack.
constexpr std::uint64_t margin = 16u << 20;
constexpr std::uint64_t megabyte = std::uint64_t{1000} * 1000;

// Adding 999,999 before the integer division rounds up: 1,500,000 bytes give "2 MB" with roundUp
// and "1 MB" without.
std::string megabytes(std::uint64_t bytes, bool roundUp) {
  return std::to_string((bytes + (roundUp ? megabyte - 1 : 0)) / megabyte) + " MB";
}

std::optional<std::error_code> cannotRun(const std::filesystem::path& program) {
  if (::access(program.c_str(), X_OK) == 0) return std::nullopt;
  // errno is read straight after the failed call, before anything can overwrite it.
  return std::error_code(errno, std::generic_category());
}

Status startFailure(const std::filesystem::path& program, std::error_code error) {
  return Status::failure(MODEL_TEXT("Status", "Could not start %1: %2"), {program.string(), error.message()});
}

Status missing(const std::filesystem::path& tool, const std::string& provider) {
  return Status::failure(MODEL_TEXT("Status", "Could not unpack: %1 is missing. It comes with %2."),
                         {tool.string(), provider});
}

}  // namespace

Status cannotWriteTo(const std::filesystem::path& folder, std::error_code error) {
  return Status::failure(MODEL_TEXT("Status", "Could not unpack: %1 cannot be written to (%2)."),
                         {abbreviatingWithTilde(folder.string()), error.message()});
}

Status couldNotRemove(const TreeFailure& failure) {
  return Status::failure(MODEL_TEXT("Status", "Could not remove %1: %2"),
                         {abbreviatingWithTilde(failure.where.string()), failure.error.message()});
}

Status oldDiscNotRemoved(const TreeFailure& failure) {
  return Status::failure(MODEL_TEXT("Status", "Disc unpacked, but the old disc could not be removed: %1 (%2)"),
                         {abbreviatingWithTilde(failure.where.string()), failure.error.message()});
}

Status couldNotStart(const std::filesystem::path& tool, const std::string& provider, std::error_code error) {
  if (error == std::errc::no_such_file_or_directory) return missing(tool, provider);
  return startFailure(tool, error);
}

std::optional<Status> missingTool(const std::filesystem::path& tool, const std::string& provider) {
  if (std::optional<std::error_code> error = cannotRun(tool)) return couldNotStart(tool, provider, *error);
  return std::nullopt;
}

std::optional<Status> missingKitInterpreter(const std::filesystem::path& kit) {
  std::filesystem::path interpreter = kitInterpreter(kit);
  if (std::optional<std::error_code> error = cannotRun(interpreter)) {
    // Only an absent interpreter calls for reinstalling the kit; any other failure keeps the
    // system's reason.
    if (*error != std::errc::no_such_file_or_directory) return startFailure(interpreter, *error);
    return Status::failure(
        MODEL_TEXT("Status",
                   "Could not unpack: the build kit's interpreter %1 is missing. Reinstall the kit folder %2."),
        {abbreviatingWithTilde(interpreter.string()), abbreviatingWithTilde(kit.string())});
  }
  return std::nullopt;
}

std::optional<Status> roomToUnpack(const std::filesystem::path& support, std::uint64_t needed) {
  struct statvfs disk {};
  // The || stops at the first failing call, so errno still belongs to that call when the status is
  // made.
  if (::access(support.c_str(), W_OK) != 0 || ::statvfs(support.c_str(), &disk) != 0)
    return cannotWriteTo(support, {errno, std::generic_category()});
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize; widening first keeps
  // the product from overflowing where those types have 32 bits.
  std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  std::uint64_t wanted = needed + margin;
  if (wanted <= free) return std::nullopt;
  // The need rounds up and the free space down, so the two figures cannot read as equal:
  // 716,777,216 wanted against 716,500,000 free gives 717 MB and 716 MB.
  return Status::failure(MODEL_TEXT("Status", "Not enough space to unpack: it needs %1, and %2 has %3 free."),
                         {megabytes(wanted, true), abbreviatingWithTilde(support.string()), megabytes(free, false)});
}

}  // namespace verrowin
