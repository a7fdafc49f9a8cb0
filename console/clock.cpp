#include "clock.h"

#include <ctime>

int32_t clockSeconds() {
  // Keep the low 32 bits: callers seed from the low 16, and a count past
  // 2038 wraps instead of being undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
}
