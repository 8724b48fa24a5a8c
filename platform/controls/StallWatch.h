#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace controls {

// Runs `onStall` once, on a thread of its own, when the start is not over within `patience`;
// the start goes on either way. Throws std::system_error when no thread can start.
class StallWatch {
 public:
  StallWatch(std::chrono::milliseconds patience, std::function<void()> onStall);
  // Ends the watch, as End does.
  ~StallWatch();
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;

  // The start is over: `onStall` no longer runs, and has returned if it ran.
  void End();

 private:
  std::mutex lock_;
  std::condition_variable over_;
  bool ended_ = false;
  std::thread thread_;
};

}  // namespace controls
