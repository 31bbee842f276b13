// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/unpack.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "files/text.h"
#include "model/disc/bsdtar.h"
#include "model/disc/disc_folder.h"
#include "model/disc/staged_disc.h"
#include "model/disc/unpack_checks.h"
#include "model/kit.h"
#include "platform/captured_output.h"
#include "platform/child_process.h"
#include "platform/environment.h"
#include "platform/home.h"
#include "platform/process_io.h"
#include "platform/tree_removal.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t errorLimit = 16384;

Status notTheGamesImage() {
  return Status::failure(MODEL_TEXT("Status", "That image is not the game's disc: there is no TOLVANE.EXE on it."));
}

Status unreadable() { return Status::failure(MODEL_TEXT("Status", "Could not read that disc image.")); }

Status cancelled() { return Status::quiet(MODEL_TEXT("Status", "Cancelled.")); }

Status inTheWay(const fs::path& folder) {
  return Status::failure(
      MODEL_TEXT("Status", "Could not unpack: %1 is in the way, and the launcher did not make it. Move it elsewhere."),
      {abbreviatingWithTilde(folder.string())});
}

UnpackOutcome failed(Status status) { return {false, std::move(status), nullptr}; }

void reportBytes(const UnpackJob& job, std::uint64_t done, std::uint64_t total) {
  WorkProgress progress;
  progress.bytesDone = done;
  progress.bytesTotal = total;
  job.work.report(std::move(progress));
}

// Every byte is in: checking the unpacked disc is what is left.
void reportFinishing(const UnpackJob& job) {
  WorkProgress progress;
  progress.finishing = true;
  job.work.report(std::move(progress));
}

// Whether the image would go with the disc folder when that is replaced. A
// link standing in the folder's place is replaced itself, so what it
// points to is not inside.
bool liesInside(const fs::path& image, const fs::path& folder) {
  std::error_code error;
  fs::path file = fs::weakly_canonical(image, error);
  if (error) return false;
  fs::path parent = fs::weakly_canonical(folder.parent_path(), error);
  if (error) return false;
  fs::path inside = parent / folder.filename();
  return std::mismatch(inside.begin(), inside.end(), file.begin(), file.end()).first == inside.end();
}

// What keeps the launcher from replacing the disc folder, if anything.
std::optional<Status> refusalToReplace(const UnpackJob& job) {
  if (liesInside(job.image, job.disc))
    return Status::failure(MODEL_TEXT(
        "Status",
        "That image lies in the launcher's own disc folder, which unpacking empties first. Move it elsewhere."));
  if (whatStandsAt(job.disc, job.chosenDisc) == DiscPlace::Foreign) return inTheWay(job.disc);
  return std::nullopt;
}

// The system's reason, when a tool's messages (in the C locale) give one:
// the user can act on a full disk, not on "could not read".
std::optional<std::string> systemCause(std::string_view errors) {
  static constexpr std::array<std::string_view, 5> causes = {"No space left on device", "Disk quota exceeded",
                                                             "Read-only file system", "Permission denied",
                                                             "Input/output error"};
  for (std::string_view cause : causes)
    if (errors.find(cause) != std::string_view::npos) return std::string(cause);
  return std::nullopt;
}

Status failureOfTool(std::string_view errors, Status otherwise) {
  if (std::optional<std::string> cause = systemCause(errors))
    return Status::failure(MODEL_TEXT("Status", "Could not unpack that disc image: %1"), {*cause});
  return otherwise;
}

// An unpack into the staging folder that did not finish: the folder goes,
// and a removal that fails is what the user hears of.
UnpackOutcome abandon(const DiscPlaces& places, Status status) {
  if (std::optional<TreeFailure> failure = removeTree(places.staging)) return failed(couldNotRemove(*failure));
  return failed(std::move(status));
}

struct ToolRun {
  RunResult run;
  std::string errors;
};

ToolRun runTool(const fs::path& tool, std::vector<std::string> arguments, const UnpackJob& job,
                std::function<void(pid_t)> started = {}, std::function<void()> tick = {}) {
  CapturedOutput errors;
  ChildSpec command;
  command.executable = tool;
  command.arguments = std::move(arguments);
  command.environment = environmentWith("LC_ALL", "C");
  command.standardOutput = ChildStream::inherit();
  command.standardError = ChildStream::into(errors.descriptor());
  command.lock = job.work.lock();
  ChildWatch watch;
  watch.cancellation = job.work.cancellation();
  watch.started = std::move(started);
  watch.tick = std::move(tick);
  ToolRun result{runChild(command, watch), {}};
  if (result.run.status != 0) result.errors = errors.text(errorLimit);
  return result;
}

// The listing's verdict before anything is written: the game's disc, with
// room for it.
std::optional<Status> checkListing(const SystemTools& tools, const UnpackJob& job, DiscListing& listing) {
  ListingRun listed = listImage(tools.bsdtar, job.image, job.work.cancellation());
  if (listed.run.cancelled) return cancelled();
  if (!listed.run.started()) return couldNotStart(tools.bsdtar, "libarchive-tools", listed.run.startError);
  if (!listed.listing) return failureOfTool(listed.errors, unreadable());
  listing = *listed.listing;
  if (!listing.holdsGame) {
    if (listing.holdsImage && lowercasedAscii(job.image.extension().string()) == ".zip")
      return Status::failure(MODEL_TEXT(
          "Status",
          "That .zip holds a disc image, which only the build kit unpacks. Unzip it and choose the .iso inside."));
    return notTheGamesImage();
  }
  return roomToUnpack(job.disc.parent_path(), listing.unpackedBytes);
}

// bsdtar, then chmod, into the staging folder; nothing when the staged
// disc is whole and clean.
std::optional<Status> unpackIntoStaging(const SystemTools& tools, const UnpackJob& job, const DiscPlaces& places,
                                        const DiscListing& listing) {
  pid_t unpacker = -1;
  std::uint64_t reported = UINT64_MAX;
  auto measure = [&] {
    std::uint64_t done = std::min(bytesWrittenBy(unpacker).value_or(0), listing.fileBytes);
    if (done != reported) reportBytes(job, done, listing.fileBytes);
    reported = done;
  };
  reportBytes(job, 0, listing.fileBytes);
  // bsdtar's default record size: 1 MiB records (-b 2048) copy through a
  // buffer larger than a 512 KiB L2 cache and measured a third slower;
  // change it only on figures from more than one kind of machine.
  // Permissions and owners stay the unpacking user's: nothing setuid,
  // setgid or someone else's, also when that user is root. bsdtar itself
  // refuses entries with ".." and strips a leading "/".
  ToolRun tar = runTool(
      tools.bsdtar,
      {"-xf", job.image.string(), "--no-same-owner", "--no-same-permissions", "-C", places.staging.string()}, job,
      [&](pid_t pid) { unpacker = pid; }, measure);
  if (tar.run.cancelled) return cancelled();
  if (!tar.run.started()) return couldNotStart(tools.bsdtar, "libarchive-tools", tar.run.startError);
  if (tar.run.status != 0) return failureOfTool(tar.errors, unreadable());
  reportBytes(job, listing.fileBytes, listing.fileBytes);
  reportFinishing(job);

  // Discs keep their files read-only, which the next unpack must replace;
  // nothing stays setuid, setgid or writable by everyone.
  ToolRun chmod = runTool(tools.chmod, {"-R", "u+rwX,ug-s,o-w", places.staging.string()}, job);
  if (chmod.run.cancelled) return cancelled();
  if (!chmod.run.started()) return couldNotStart(tools.chmod, "coreutils", chmod.run.startError);
  if (chmod.run.status != 0)
    return failureOfTool(chmod.errors, Status::failure(MODEL_TEXT("Status", "Could not unpack that disc image: %1"),
                                                       {"chmod ended with " + std::to_string(chmod.run.status)}));
  if (std::optional<TreeFailure> failure = removeSpecialFiles(places.staging)) return couldNotRemove(*failure);
  if (!isDisc(places.staging.string())) return notTheGamesImage();
  // The image may have held a file of the marker's name.
  if (std::error_code error = markAsOurs(places.staging)) return cannotWriteTo(places.staging, error);
  return std::nullopt;
}

}  // namespace

UnpackOutcome unpackWithKit(const fs::path& kit, const UnpackJob& job) {
  if (std::optional<Status> missing = missingKitInterpreter(kit)) return failed(*missing);
  if (std::optional<Status> refusal = refusalToReplace(job)) return failed(*refusal);
  struct stat image {};
  const bool measurable = ::stat(job.image.c_str(), &image) == 0 && S_ISREG(image.st_mode);
  const std::uint64_t imageSize = measurable ? static_cast<std::uint64_t>(image.st_size) : 0;
  if (std::optional<Status> room = roomToUnpack(job.disc.parent_path(), imageSize)) return failed(*room);

  pid_t kitGroup = -1;
  std::uint64_t reported = UINT64_MAX;
  ChildWatch watch;
  watch.cancellation = job.work.cancellation();
  watch.started = [&](pid_t pid) { kitGroup = pid; };
  if (measurable) {
    reportBytes(job, 0, imageSize);
    watch.tick = [&] {
      std::uint64_t done = furthestReadInto(kitGroup, image.st_dev, image.st_ino).value_or(reported);
      if (done == UINT64_MAX || done == reported) return;
      reported = std::min<std::uint64_t>(done, imageSize);
      reportBytes(job, reported, imageSize);
      // The kit has read the whole image: what it does now is finishing.
      if (reported == imageSize) reportFinishing(job);
    };
  }
  ChildSpec command = kitCommand(kit, {"extract", "--replace", job.image.string(), job.disc.string()});
  command.lock = job.work.lock();
  RunResult result = runChild(command, watch);
  if (result.cancelled) return failed(cancelled());
  if (!result.started()) return failed(couldNotStart(command.executable, "the build kit's folder", result.startError));
  if (result.status == 65) return failed(notTheGamesImage());
  if (result.status != 0)
    return failed(Status::failure(
        MODEL_TEXT("Status", "Could not unpack that disc image. Is it a .iso, or a .zip with one inside?")));
  // So that the launcher knows this folder as its own whatever the
  // settings name later; a disc the kit left unwritable stays unmarked.
  (void)markAsOurs(job.disc);
  return {true, std::nullopt, nullptr};
}

UnpackOutcome unpackWithTools(const SystemTools& tools, const UnpackJob& job) {
  if (std::optional<Status> missing = missingTool(tools.bsdtar, "libarchive-tools")) return failed(*missing);
  if (std::optional<Status> missing = missingTool(tools.chmod, "coreutils")) return failed(*missing);
  if (std::optional<Status> refusal = refusalToReplace(job)) return failed(*refusal);
  DiscPlaces places(job.disc);
  if (std::optional<TreeFailure> failure = clearLeftovers(places)) return failed(couldNotRemove(*failure));

  DiscListing listing;
  if (std::optional<Status> refusal = checkListing(tools, job, listing)) return failed(*refusal);
  if (std::error_code error = makeStaging(places)) {
    if (error == std::errc::file_exists) return failed(inTheWay(places.staging));
    return failed(cannotWriteTo(places.staging.parent_path(), error));
  }
  if (std::optional<Status> failure = unpackIntoStaging(tools, job, places, listing)) return abandon(places, *failure);
  if (job.work.cancelled()) return abandon(places, cancelled());

  Swap swap = swapIntoPlace(places);
  if (!swap.swapped)
    return abandon(places, Status::failure(MODEL_TEXT("Status", "Could not put the new disc in place: %1"),
                                           {swap.failure ? swap.failure->error.message() : std::string()}));
  if (swap.failure) return {true, oldDiscNotRemoved(*swap.failure), nullptr};
  return {true, std::nullopt, std::move(swap.old)};
}

}  // namespace verrowin
