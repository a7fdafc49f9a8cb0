/*
 * Drains the framer after each byte or quiet spell: frames are turned into codes in the order they
 * were made, and the codes wait in a ring until the caller takes them.
 */
#include "console/keys/key_decoder.h"

#include "console/keys/key_map.h"

namespace console {

void KeyDecoder::collect() {
  while (framer_.ready()) {
    const Frame frame = framer_.take();
    switch (frame.kind) {
      case Frame::Kind::Typed: emit(static_cast<int16_t>(frame.character)); break;
      case Frame::Kind::Character:
        // With an erase of 127, 127 gives 8 and 8 gives 127; with none, both fall through as
        // themselves.
        if ((frame.character == 8 || frame.character == 127) && erase_)
          emit(frame.character == erase_ ? 8 : 127);  // Backspace, or Ctrl+Backspace
        else
          emit(frame.character <= 0xFF ? static_cast<int16_t>(frame.character) : int16_t{'?'});
        break;
      case Frame::Kind::Sequence: {
        int16_t codes[2];
        const int count = codesOfSequence(frame, family_, codes);
        for (int i = 0; i < count; ++i) emit(codes[i]);
        break;
      }
    }
  }
}

// Call only while ready() is true: an empty ring is not checked for.
int16_t KeyDecoder::take() {
  int16_t code = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  return code;
}

void KeyDecoder::emit(int16_t code) {
  queue_[tail_] = code;
  tail_ = (tail_ + 1) % kQueueSize;
}

}  // namespace console
