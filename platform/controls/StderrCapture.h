#pragma once

#include <mutex>
#include <string>

namespace controls {

// Standard error, diverted into memory while it lives or until Release: the X library writes a
// refusal there itself while the toolkit starts, and a failed start should read as one line.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Standard error back where it was; what was written meanwhile. Empty once released.
  std::string Release();

 private:
  void Close();

  std::mutex lock_;  // a failing start may release it from a toolkit thread
  int memory_ = -1;
  int saved_ = -1;
};

}  // namespace controls
