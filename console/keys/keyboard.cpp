#include "console/keys/keyboard.h"

namespace console {

int16_t Keyboard::next() {
  if (decode_) return nextKey();
  const int byte = input_.take(InputMode::Keys);
  return byte == InputStream::kEnd ? kEndOfInput : static_cast<int16_t>(byte);
}

int16_t Keyboard::nextKey() {
  for (;;) {
    if (decoder_.ready()) return decoder_.take();
    if (ended_) return kEndOfInput;
    if (decoder_.holding() && !input_.byteWithin(escapeWaitMs_, InputMode::Keys)) {
      decoder_.quiet();
      continue;
    }
    const int byte = input_.take(InputMode::Keys);
    if (byte == InputStream::kEnd) {
      // A hung-up terminal: what was held is typed as it stands, then ESC.
      ended_ = true;
      decoder_.quiet();
    } else {
      decoder_.feed(static_cast<uint8_t>(byte));
    }
  }
}

}  // namespace console
