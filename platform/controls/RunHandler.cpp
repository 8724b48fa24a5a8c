#include "RunHandler.h"

#include <cstdio>
#include <exception>

void RunHandler(const TNotifyEvent& handler, TObject* sender) {
  try {
    if (handler) handler(sender);
  } catch (const std::exception& e) {
    // Out through the toolkit's event dispatch it would end the program: report it, go on.
    std::fprintf(stderr, "edgemaps: %s\n", e.what());
  }
}
