/*
 * Milliseconds since the system started, unmoved by changes to the clock.
 */
#include "console/terminal/monotonic.h"

#include <windows.h>

namespace console {

int64_t monotonicMs() { return static_cast<int64_t>(GetTickCount64()); }

}  // namespace console
