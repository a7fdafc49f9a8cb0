#pragma once
#include <cstddef>
#include <cstdint>

#include "console/terminal/input_mode.h"

namespace console {

// Where input bytes come from. Key reads and line reads both take theirs
// from a source like this, so tests can script exactly what each read
// returns.
// Sources are never deleted through this base, and it has no pure
// functions, so the programs need none of the C++ runtime's support for
// either. Of itself it is an input that has ended.
class ByteSource {
 public:
  // As read(2), for a reader that wants `mode`: waits for at least one
  // byte; gives the count delivered, 0 at end of input, -1 on an error.
  virtual std::ptrdiff_t read(uint8_t*, std::size_t, InputMode) { return 0; }
  // Whether a read would return within `ms` milliseconds (a byte, the end
  // or an error); false when none came in that time.
  virtual bool byteWithin(int, InputMode) { return true; }

 protected:
  ~ByteSource() = default;
};

}  // namespace console
