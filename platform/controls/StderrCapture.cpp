/*
 * Points standard error's descriptor at an in-memory file, keeps a duplicate of the old one, and
 * on release restores it and reads the file back.
 */
#include "StderrCapture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace controls {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  memory_ = memfd_create("toolkit-start", MFD_CLOEXEC);
  saved_ = dup(STDERR_FILENO);
  // On failure standard error stays as it was, and memory_ becomes -1, so Release returns an empty
  // string.
  if (memory_ < 0 || saved_ < 0 || dup2(memory_, STDERR_FILENO) < 0) Close();
}

StderrCapture::~StderrCapture() {
  Release();
}

std::string StderrCapture::Release() {
  const std::lock_guard<std::mutex> lock(lock_);
  std::string captured;
  if (memory_ < 0) return captured;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  char buffer[4096];
  // pread takes its own offset: the writes left the shared one at the end.
  for (off_t at = 0;;) {
    const ssize_t n = pread(memory_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    captured.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  Close();
  return captured;
}

void StderrCapture::Close() {
  if (memory_ >= 0) close(memory_);
  if (saved_ >= 0) close(saved_);
  memory_ = saved_ = -1;
}

}  // namespace controls
