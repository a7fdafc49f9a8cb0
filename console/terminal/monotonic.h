#pragma once
#include <cstdint>

namespace console {

// Milliseconds on the monotonic clock, which no change of the date moves;
// 64 bits, so that a deadline of now and a wait never wraps, on any host.
// Async-signal-safe.
int64_t monotonicMs();

}  // namespace console
