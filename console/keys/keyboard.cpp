#include "console/keys/keyboard.h"

#include "console/terminal/monotonic.h"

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
    takeWithin(-1);
  }
}

// A byte, or the end of the input, within `ms` (-1: for ever); a sequence
// begun is settled once no byte follows it for the ESC wait.
bool Keyboard::takeWithin(int ms) {
  if (decoder_.holding() && !input_.byteWithin(escapeWaitMs_, InputMode::Keys)) {
    decoder_.quiet();
    return true;
  }
  if (ms >= 0 && !decoder_.holding() && !input_.byteWithin(ms, InputMode::Keys)) return false;
  const int byte = input_.take(InputMode::Keys);
  if (byte == InputStream::kEnd) {
    // A hung-up terminal: what was held is typed as it stands, then ESC.
    ended_ = true;
    decoder_.quiet();
  } else {
    decoder_.feed(static_cast<uint8_t>(byte));
  }
  return true;
}

// The wait ends at a deadline, so that bytes that make no key (a
// terminal's report) never lengthen it; a lone ESC still takes its wait.
bool Keyboard::keyWithin(int ms) {
  if (!decode_) return input_.byteWithin(ms, InputMode::Keys);
  const int64_t deadline = monotonicMs() + ms;
  while (!decoder_.ready() && !ended_) {
    const int64_t left = deadline - monotonicMs();
    if (!takeWithin(left > 0 ? static_cast<int>(left) : 0)) return false;
  }
  return true;
}

bool Keyboard::ended() {
  if (!decode_) return input_.atEnd(InputMode::Keys);
  while (!decoder_.ready() && !ended_) takeWithin(-1);
  return !decoder_.ready();
}

}  // namespace console
