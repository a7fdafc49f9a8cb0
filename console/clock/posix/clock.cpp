#include "console/clock/clock.h"

#include <time.h>

// Weak, so that a build of its own can put another clock in its place at
// link time (tools/cross-check deals from every seed so).
__attribute__((weak)) int32_t clockSeconds() {
  // clock_gettime, not time(): the same whole seconds, but here time()
  // costs the program some 150 KiB more resident memory at its peak.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Keep the low 32 bits: callers seed from the low 16, and a count past
  // 2038 wraps instead of being undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(now.tv_sec));
}
