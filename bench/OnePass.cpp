// Runs one pass once, for counting its instructions under callgrind:
//   valgrind --tool=callgrind --toggle-collect='edge::CombinedPass*' build/bench/one_pass combined
#include <cstdio>
#include <cstring>
#include <memory>

#include "edge/GradientPasses.h"
#include "pictures/GreyImage.h"

// Runs the gradient pass named by the first argument, or the combined one without it, once over
// the photograph; the listener, attached before the pass, supplies the count that decides the exit
// status.
int main(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : "combined";
  void (*pass)(const TPicture&, TPicture&) = nullptr;
  if (std::strcmp(name, "horizontal") == 0) pass = edge::HorizontalPass;
  if (std::strcmp(name, "vertical") == 0) pass = edge::VerticalPass;
  if (std::strcmp(name, "combined") == 0) pass = edge::CombinedPass;
  if (pass == nullptr) {
    std::fprintf(stderr, "usage: one_pass horizontal|vertical|combined\n");
    return 2;
  }
  const TPicture source(pictures::ToBitmap(pictures::ReadPgm(EDGEMAPS_PHOTOGRAPH)));
  TPicture target(std::make_unique<TBitmap>(500, 334));
  ChangeListener listener;
  target.SetListener(&listener);
  pass(source, target);
  // The count must be 501 x 335 = 167835, more than the target's 500 x 334 = 167000 pixels, for a
  // status of 0.
  return listener.ChangedCount() == 501u * 335u ? 0 : 1;
}
