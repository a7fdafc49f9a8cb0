#include "console/keys/keyboard.h"


namespace console {

int16_t Keyboard::next() { return decode_ ? nextKey() : nextByte(); }

int16_t Keyboard::nextByte() {
  if (position_ == length_ && (ended_ || !refill())) {
    ended_ = true;
    return kEndOfInput;
  }
  return buffer_[position_++];
}

int16_t Keyboard::nextKey() {
  for (;;) {
    if (decoder_.ready()) return decoder_.take();
    if (position_ < length_) {
      decoder_.feed(buffer_[position_++]);
    } else if (ended_) {
      return kEndOfInput;
    } else if (decoder_.holding() && !source_.byteWithin(escapeWaitMs_, InputMode::Keys)) {
      decoder_.quiet();
    } else if (!refill()) {
      // A hung-up terminal: what was held is typed as it stands, then ESC.
      ended_ = true;
      decoder_.quiet();
    }
  }
}

bool Keyboard::refill() {
  std::ptrdiff_t n = source_.read(buffer_, sizeof buffer_, InputMode::Keys);
  if (n <= 0) return false;
  position_ = 0;
  length_ = static_cast<std::size_t>(n);
  return true;
}

}  // namespace console
