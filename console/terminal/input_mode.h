#pragma once
#include <cstdint>

namespace console {

// What the next read of a terminal is for: single keys, or a line typed
// and edited in the terminal's own way.
enum class InputMode : uint8_t { Keys, Lines };

}  // namespace console
