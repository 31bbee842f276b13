// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/drainable_loop.h"

namespace verrowin {

// Runs each piece of background work on its own thread and queues main tasks for the thread that
// drains them. One mutex guards the queue and the count of running work, and the loop is idle when
// both are empty.
DrainableLoop::~DrainableLoop() {
  for (std::thread& thread : m_threads) thread.join();
}

std::error_code DrainableLoop::runInBackground(std::function<void()> work) {
  {
    // Counted before the thread starts, or nextTask could take the loop for idle too early.
    std::lock_guard lock(m_mutex);
    ++m_running;
  }
  try {
    m_threads.emplace_back([this, work = std::move(work)] {
      // Tasks the work posts are queued before the count drops, so drain cannot miss them.
      work();
      finishedOne();
    });
  } catch (const std::system_error& error) {
    finishedOne();
    return error.code();
  }
  return {};
}

void DrainableLoop::finishedOne() {
  std::lock_guard lock(m_mutex);
  --m_running;
  m_changed.notify_all();
}

void DrainableLoop::postToMain(std::function<void()> task) {
  std::lock_guard lock(m_mutex);
  m_tasks.push_back(std::move(task));
  m_changed.notify_all();
}

std::function<void()> DrainableLoop::nextTask() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_tasks.empty() || m_running == 0; });
  if (m_tasks.empty()) return {};
  std::function<void()> task = std::move(m_tasks.front());
  m_tasks.pop_front();
  return task;
}

void DrainableLoop::drain() {
  while (std::function<void()> task = nextTask()) task();
}

bool DrainableLoop::runUntil(const std::function<bool()>& condition) {
  while (!condition()) {
    std::function<void()> task = nextTask();
    if (!task) return condition();
    task();
  }
  return true;
}

void DrainableLoop::runPending() {
  std::deque<std::function<void()>> tasks;
  {
    std::lock_guard lock(m_mutex);
    // Swapping lets tasks run unlocked; what they post waits for a later call.
    tasks.swap(m_tasks);
  }
  for (std::function<void()>& task : tasks) task();
}

}  // namespace verrowin
