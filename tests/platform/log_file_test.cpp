#include "platform/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

struct LinkCase {
  const char* name;
  std::function<void(const fs::path& target, const fs::path& log)> link;
};

class LinkInALogsPlace : public ::testing::TestWithParam<LinkCase> {};

// A log's place may hold a link to a file elsewhere, left by anyone who
// can write the folder: the new log replaces the link, never the file.
TEST_P(LinkInALogsPlace, IsReplacedAndItsTargetKept) {
  TempFolder folder;
  fs::path target = folder / "elsewhere" / "precious.txt";
  fs::path log = folder / "logs" / "build.log";
  writeFile(target, "the user's own words\n");
  fs::create_directories(log.parent_path());
  GetParam().link(target, log);

  LogFile file(log);
  ASSERT_GE(file.descriptor(), 0);
  ASSERT_EQ(::write(file.descriptor(), "output\n", 7), 7);

  EXPECT_EQ(readFile(target), "the user's own words\n");
  EXPECT_EQ(readFile(log), "output\n");
  struct stat info {};
  ASSERT_EQ(::lstat(log.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_nlink, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkInALogsPlace,
    ::testing::Values(
        LinkCase{"Symlink", [](const fs::path& target, const fs::path& log) { fs::create_symlink(target, log); }},
        LinkCase{"HardLink", [](const fs::path& target, const fs::path& log) { fs::create_hard_link(target, log); }},
        LinkCase{"Fifo", [](const fs::path&, const fs::path& log) { ::mkfifo(log.c_str(), 0600); }},
        LinkCase{"DanglingSymlink",
                 [](const fs::path& target, const fs::path& log) {
                   fs::create_symlink(target.parent_path() / "not yet", log);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFile, AnOlderLogIsEmptied) {
  TempFolder folder;
  writeFile(folder / "build.log", "the previous build\n");
  LogFile file(folder / "build.log");
  ASSERT_GE(file.descriptor(), 0);
  EXPECT_EQ(readFile(folder / "build.log"), "");
}

}  // namespace
}  // namespace verrowin
