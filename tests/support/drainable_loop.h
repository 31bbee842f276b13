// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/executor.h"

namespace verrowin {

// An executor without a toolkit: background work on threads of its own, and
// a main-task queue that the owning thread drains. It knows when background
// work is still running, so a caller can wait for every result without
// sleeping. No thread outlives the loop.
class DrainableLoop final : public Executor {
 public:
  DrainableLoop() = default;
  ~DrainableLoop() override;
  DrainableLoop(const DrainableLoop&) = delete;
  DrainableLoop& operator=(const DrainableLoop&) = delete;

  std::error_code runInBackground(std::function<void()> work) override;
  void postToMain(std::function<void()> task) override;

  // Runs main tasks until nothing is queued and no background work runs.
  void drain();

  // Runs main tasks until the condition holds (true) or the loop is idle
  // with the condition still false (false).
  bool runUntil(const std::function<bool()>& condition);

  // Runs the main tasks queued now, without waiting for background work.
  void runPending();

 private:
  void finishedOne();
  // Waits for one main task; empty when the loop is idle.
  std::function<void()> nextTask();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_tasks;
  int m_running = 0;
  std::vector<std::thread> m_threads;
};

}  // namespace verrowin
