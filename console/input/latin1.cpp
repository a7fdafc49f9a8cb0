/*
 * Turns UTF-16 units into Latin-1 bytes, skipping each second half because its first half already
 * gave the '?'.
 */
#include "console/input/latin1.h"

namespace console {

std::size_t latin1Of(const uint16_t* units, std::size_t n, uint8_t* into, uint16_t& before) {
  std::size_t made = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!secondHalfOf(before, units[i])) into[made++] = latin1Of(units[i]);
    before = units[i];
  }
  return made;
}

}  // namespace console
