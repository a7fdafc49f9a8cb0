// A clock for tools/cross-check: it starts at CROSS_CHECK_CLOCK seconds
// (0 if unset) and moves on one second at each reading, so a run of
// dealhand deals from every seed in turn, the same way on every host.
#include <cstdlib>

#include "console/clock/clock.h"

int32_t clockSeconds() {
  static int32_t next = [] {
    const char* start = std::getenv("CROSS_CHECK_CLOCK");
    return start ? static_cast<int32_t>(std::atol(start)) : 0;
  }();
  return next++;
}
