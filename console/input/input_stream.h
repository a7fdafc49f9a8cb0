#pragma once
#include <cstddef>
#include <cstdint>

#include "console/input/byte_source.h"

namespace console {

// Input as the formatted reads see it: text mode through a 512-byte
// buffer, each refill one read in line mode. Carriage returns are
// dropped; a Ctrl+Z ends input for good, what came before it in its read
// still delivered. A read error or the end of the input ends it for good
// as well.
class InputStream {
 public:
  static constexpr int kEnd = -1;
  explicit InputStream(ByteSource& source) : source_(source) {}

  // The next character, 0..255, or kEnd.
  int get() {
    if (position_ == length_ && !refill()) return kEnd;
    return buffer_[position_++];
  }
  // Gives back the character the last get() returned; at most one.
  void unget(int c);

 private:
  bool refill();

  ByteSource& source_;
  bool ended_ = false;
  std::size_t position_ = 0, length_ = 0;
  uint8_t buffer_[512];
};

InputStream& standardInput();

}  // namespace console
