// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/bsdtar.h"

#include <algorithm>
#include <charconv>

#include "files/text.h"
#include "platform/captured_output.h"
#include "platform/environment.h"

namespace verrowin {
namespace {

constexpr std::uint64_t blockSize = 4096;
constexpr std::size_t errorLimit = 4096;

std::uint64_t wholeBlocks(std::uint64_t bytes) { return (bytes + blockSize - 1) / blockSize * blockSize; }

// A name as the image holds it, below its top: "./DATA/" is "DATA".
std::string_view belowTop(std::string_view name) {
  while (name.starts_with("./") || name.starts_with("/")) name.remove_prefix(name.front() == '/' ? 1 : 2);
  while (name.ends_with('/')) name.remove_suffix(1);
  return name;
}

struct ListedEntry {
  char kind = '?';
  std::optional<std::uint64_t> size;
};

// "-r--r--r--  1 0  0  3000000 Dec 21 03:49 DATA/BIG.DAT": eight fields,
// then the name, which is not read here: a link's " link to " or " -> "
// may as well be part of a name.
std::optional<ListedEntry> readLine(std::string_view line) {
  std::string_view fields[8];
  std::size_t at = 0;
  for (std::string_view& field : fields) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) return std::nullopt;
    field = line.substr(at, end - at);
    at = end;
  }
  ListedEntry entry;
  entry.kind = fields[0].front();
  std::uint64_t size = 0;
  auto [end, error] = std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), size);
  if (error == std::errc() && end == fields[4].data() + fields[4].size()) entry.size = size;
  return entry;
}

std::string_view nextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// A file's contents or a second name of one (a tar's "h", or an ISO's
// "-" that lists "link to"): both unpack as a file.
bool unpacksAsFile(char kind) { return kind == '-' || kind == 'h'; }

bool ranToTheEnd(const RunResult& run) { return run.started() && !run.cancelled && run.status == 0; }

struct Listed {
  RunResult run;
  std::string text;
  std::string errors;
};

Listed list(const std::filesystem::path& bsdtar, const std::filesystem::path& image, const char* how,
            const Cancellation* cancellation) {
  CapturedOutput output, errors;
  ChildSpec command;
  command.executable = bsdtar;
  command.arguments = {how, image.string()};
  // Month names and the system's messages as read below.
  command.environment = environmentWith("LC_ALL", "C");
  command.standardOutput = ChildStream::into(output.descriptor());
  command.standardError = ChildStream::into(errors.descriptor());
  ChildWatch watch;
  watch.cancellation = cancellation;
  Listed listed;
  listed.run = runChild(command, watch);
  if (ranToTheEnd(listed.run))
    listed.text = output.text(SIZE_MAX);
  else
    listed.errors = errors.text(errorLimit);
  return listed;
}

}  // namespace

std::optional<DiscListing> readListing(std::string_view longForm, std::string_view names) {
  DiscListing listing;
  while (!longForm.empty() || !names.empty()) {
    if (longForm.empty() || names.empty()) return std::nullopt;
    std::optional<ListedEntry> entry = readLine(nextLine(longForm));
    const std::string_view name = belowTop(nextLine(names));
    if (!entry) return std::nullopt;
    std::uint64_t size = entry->kind == '-' ? entry->size.value_or(0) : 0;
    listing.fileBytes += size;
    listing.unpackedBytes += std::max(wholeBlocks(size), blockSize);
    if (!unpacksAsFile(entry->kind) || name.find('/') != std::string_view::npos) continue;
    std::string lowered = lowercasedAscii(std::string(name));
    if (lowered == "tolvane.exe") listing.holdsGame = true;
    if (lowered.ends_with(".iso") || lowered.ends_with(".img")) listing.holdsImage = true;
  }
  return listing;
}

ListingRun listImage(const std::filesystem::path& bsdtar, const std::filesystem::path& image,
                     const Cancellation* cancellation) {
  Listed longForm = list(bsdtar, image, "-tvf", cancellation);
  if (!ranToTheEnd(longForm.run)) return {longForm.run, std::nullopt, std::move(longForm.errors)};
  // The names alone, in the same order: the long form cannot tell where a
  // name ends and a link's target begins.
  Listed names = list(bsdtar, image, "-tf", cancellation);
  if (!ranToTheEnd(names.run)) return {names.run, std::nullopt, std::move(names.errors)};
  return {names.run, readListing(longForm.text, names.text), {}};
}

}  // namespace verrowin
