// A program-wide object held never to be destroyed: the exit handlers leave it alone, so code
// still running while the process ends finds it whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>

#include "platform/base/NeverDestroyed.h"

namespace {

// It registers no exit handler of its own.
static_assert(std::is_trivially_destructible_v<NeverDestroyed<std::map<std::string, int>>>);

// Says when it goes.
struct Loud {
  explicit Loud(int v) : value(v) {}
  ~Loud() { std::fputs("destroyed\n", stderr); }
  int value;
};

Loud& ProgramWide() {
  static NeverDestroyed<Loud> loud(7);
  return *loud;
}

// An exit handler registered before the object is made runs after the object's destructor would.
void ReadAtExit() {
  std::fprintf(stderr, "read %d at exit\n", ProgramWide().value);
}

TEST(NeverDestroyed, IsMadeOnceAndLeftAloneByTheExitHandlers) {
  EXPECT_EXIT(
      {
        std::atexit(ReadAtExit);
        ProgramWide().value = 8;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^read 8 at exit\n$");
}

}  // namespace
