#include <windows.h>

#include "console/clock/clock.h"

int32_t clockSeconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // Hundreds of nanoseconds since 1601-01-01, whose distance from 1970 is
  // 11644473600 seconds.
  const uint64_t ticks = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<int32_t>(static_cast<int64_t>(ticks / 10000000u) - 11644473600);
}
