/*
 * A thread sleeps until End wakes it or the patience runs out, and calls back only in the second
 * case.
 */
#include "StallWatch.h"

#include <utility>

namespace controls {

StallWatch::StallWatch(std::chrono::milliseconds patience, std::function<void()> onStall)
    : thread_([this, patience, onStall = std::move(onStall)] {
        std::unique_lock<std::mutex> lock(lock_);
        if (over_.wait_for(lock, patience, [this] { return ended_; })) return;
        lock.unlock();
        onStall();
      }) {}

StallWatch::~StallWatch() {
  End();
}

void StallWatch::End() {
  {
    // Under the lock, so the change cannot fall between the waiter's test and its sleep.
    const std::lock_guard<std::mutex> lock(lock_);
    ended_ = true;
  }
  over_.notify_one();
  if (thread_.joinable()) thread_.join();
}

}  // namespace controls
