// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/build_estimate.h"

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

using std::chrono::seconds;

class BuildEstimate : public ModelTest {};

// Only a duration a build could have taken makes an estimate: anything
// else would show a nonsense time left, or overflow on the way.
TEST_F(BuildEstimate, TakesOnlyASaneDuration) {
  struct Row {
    const char* written;
    std::optional<seconds> estimate;
  };
  const Row rows[] = {
      {"240\n", seconds(240)},
      {"86400\n", seconds(86400)},
      {"86401\n", std::nullopt},
      {"9223372036854775807\n", std::nullopt},
      {"99999999999999999999\n", std::nullopt},
      {"-5\n", std::nullopt},
      {"twelve\n", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    writeFile(Paths::support() / "last-build-seconds", row.written);
    EXPECT_EQ(lastBuildDuration(Paths::support()), row.estimate);
  }
}

}  // namespace
}  // namespace verrowin::testing
