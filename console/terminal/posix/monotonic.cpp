/*
 * Folds the monotonic clock's seconds and nanoseconds into whole milliseconds: 2 s and 345678901
 * ns give 2345.
 */
#include "console/terminal/monotonic.h"

#include <time.h>

namespace console {

int64_t monotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace console
