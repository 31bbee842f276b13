// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/drainable_loop.h"

#include <gtest/gtest.h>

#include <future>

namespace verrowin {
namespace {

// Checks that draining waits for background work, runs completions on the draining thread, and can
// stop early at a condition.
TEST(DrainableLoop, DrainWaitsForBackgroundWorkAndRunsItsCompletions) {
  DrainableLoop loop;
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    loop.runInBackground([&loop, &order, i] { loop.postToMain([&order, i] { order.push_back(i); }); });
  }
  loop.drain();
  // The threads may post in any order, so only the set of results is compared.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(DrainableLoop, CompletionsRunOnTheDrainingThread) {
  DrainableLoop loop;
  std::thread::id ranOn;
  loop.runInBackground([&] { loop.postToMain([&] { ranOn = std::this_thread::get_id(); }); });
  loop.drain();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(DrainableLoop, RunUntilStopsAtTheConditionWhileWorkIsStillRunning) {
  DrainableLoop loop;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = false, second = false;
  loop.runInBackground([&] {
    loop.postToMain([&] { first = true; });
    // Holds the work in its middle, so the second task cannot be queued before the test releases
    // it.
    released.wait();
    loop.postToMain([&] { second = true; });
  });
  EXPECT_TRUE(loop.runUntil([&] { return first; }));
  EXPECT_FALSE(second);
  // Must come before the next runUntil, which would otherwise wait forever for the blocked work.
  release.set_value();
  EXPECT_FALSE(loop.runUntil([] { return false; }));  // idle: gives up instead of hanging
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace verrowin
