// A clock linked into dealhand in place of the host's: it starts at
// TICKING_CLOCK_START seconds (0 if unset) and moves on one second at
// each reading, so a run of dealhand deals from every seed in turn, the
// same way on every host and at every time of day.
#include <cstdlib>

#include "console/clock/clock.h"

int32_t clockSeconds() {
  static int32_t next = [] {
    const char* start = std::getenv("TICKING_CLOCK_START");
    return start ? static_cast<int32_t>(std::atol(start)) : 0;
  }();
  return next++;
}
