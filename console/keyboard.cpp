/*
 * Delivers input one code at a time: plain bytes from a pipe or file, decoded keys from a
 * terminal. Both paths share one buffer, and an end of input, once met, is kept.
 */
#include "keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "locale.h"

namespace console {

Keyboard::Keyboard(int fd, int escapeWaitMs)
    : fd_(fd),
      terminal_(::isatty(fd) == 1),
      mode_(fd),
      decoder_(terminal_ && localeIsUtf8(), escapeWaitMs) {}

int16_t Keyboard::next() { return terminal_ ? nextFromTerminal() : nextFromStream(); }

int16_t Keyboard::nextFromStream() {
  if (position_ == length_ && (ended_ || !refill())) {
    ended_ = true;
    return kEndOfInput;
  }
  return buffer_[position_++];
}

int16_t Keyboard::nextFromTerminal() {
  if (!inKeyMode_) {
    mode_.enterKeyMode();
    inKeyMode_ = true;
  }
  for (;;) {
    // Tested before ended_, so codes released by a hang-up still come out ahead of kEndOfInput.
    if (decoder_.ready()) return decoder_.take();
    if (position_ < length_) {
      decoder_.feed(buffer_[position_++]);
    } else if (ended_) {
      return kEndOfInput;
    } else if (decoder_.holding() && !byteWithin(decoder_.escapeWaitMs())) {
      // Silence settles an unfinished sequence, so a lone ESC is not held until the next key.
      decoder_.quiet(decoder_.escapeWaitMs());
    } else if (!refill()) {
      // A hung-up terminal: what was held is typed as it stands, then ESC.
      ended_ = true;
      decoder_.quiet(decoder_.escapeWaitMs());
    }
  }
}

// Overwrites the buffer, so callers first use up every byte in it. End of input and errors other
// than an interrupted read both give false.
bool Keyboard::refill() {
  for (;;) {
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      position_ = 0;
      length_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

bool Keyboard::byteWithin(int ms) {
  pollfd input{fd_, POLLIN, 0};
  int n;
  while ((n = ::poll(&input, 1, ms)) < 0 && errno == EINTR) {
  }
  // A hang-up or an error counts as a byte: the read that follows meets it.
  return n != 0;
}

Keyboard& standardKeyboard() {
  static Keyboard keyboard(STDIN_FILENO);
  return keyboard;
}

}  // namespace console
