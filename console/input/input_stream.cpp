#include "console/input/input_stream.h"

#include "console/input/fd_source.h"

namespace console {
namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kCarriageReturn = 13;

}  // namespace

void InputStream::unget(int c) {
  if (c != kEnd && position_ > 0) --position_;
}

bool InputStream::refill() {
  position_ = length_ = 0;
  // A read of carriage returns alone delivers nothing: read again.
  while (length_ == 0) {
    if (ended_) return false;
    std::ptrdiff_t n = source_.read(buffer_, sizeof buffer_, InputMode::Lines);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      uint8_t c = buffer_[i];
      if (c == kCtrlZ) {
        ended_ = true;
        break;
      }
      if (c != kCarriageReturn) buffer_[length_++] = c;
    }
  }
  return true;
}

InputStream& standardInput() {
  static InputStream in(standardSource());
  return in;
}

}  // namespace console
