// Standard error held in memory while the toolkit starts: all of it comes back, however much the
// system libraries wrote, and standard error is where it was afterwards.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/controls/StderrCapture.h"

namespace {

// `size` bytes whose every stretch tells where it lies, so a piece lost or doubled shows.
std::string Written(std::size_t size) {
  std::string text;
  for (std::size_t at = 0; text.size() < size; ++at) {
    text.push_back('<');
    text.append(std::to_string(at));
    text.push_back('>');
  }
  text.resize(size);
  return text;
}

// What reached a file that stood in for standard error.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[1024];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

class StderrCaptureOf : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StderrCaptureOf, GivesBackAllThatWasWrittenAndPutsStandardErrorBack) {
  // Standard error itself is a file of the test's own, so that what passes by it can be read.
  std::fflush(stderr);
  const int outside = memfd_create("standard-error", MFD_CLOEXEC);
  const int saved = dup(STDERR_FILENO);
  ASSERT_GE(outside, 0);
  ASSERT_GE(dup2(outside, STDERR_FILENO), 0);

  const std::string text = Written(GetParam());
  std::string captured;
  {
    controls::StderrCapture capture;
    // In pieces, as a library writes its lines; one of them the size of a page.
    for (std::size_t at = 0; at < text.size(); at += 4096) {
      const std::string piece = text.substr(at, 4096);
      ASSERT_EQ(write(STDERR_FILENO, piece.data(), piece.size()),
                static_cast<ssize_t>(piece.size()));
    }
    captured = capture.Release();
    std::fputs("after", stderr);
    std::fflush(stderr);
  }
  dup2(saved, STDERR_FILENO);
  close(saved);
  const std::string reached = ReadAll(outside);
  close(outside);

  EXPECT_EQ(captured.size(), text.size());
  EXPECT_TRUE(captured == text) << "the first " << captured.size() << " bytes differ";
  EXPECT_EQ(reached, "after");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StderrCaptureOf, ::testing::Values(0, 1, 4095, 4096, 4097, 100000),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

}  // namespace
