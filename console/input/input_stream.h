#pragma once
#include <cstddef>
#include <cstdint>

#include "console/input/byte_source.h"

namespace console {

class Terminal;

// A program's input, shared by key reads and the formatted reads as a
// PC's keyboard buffer is: each read refills it in the mode of the read
// it serves. A key read takes one byte of it as it came (take). The
// formatted reads take a line of it at a time into a line of their own
// (get), so that what they leave of a line stays theirs and what follows
// the line stays the keys'; a line is what the buffer holds up to a line
// feed, else what it holds. They see it in text mode: carriage returns
// are dropped, and a Ctrl+Z ends their input for good, what came before
// it still delivered. A read error or the end of the input ends both.
// From a terminal, each read asks it first for the read's mode.
class InputStream {
 public:
  static constexpr int kEnd = -1;
  static constexpr std::size_t kBufferSize = 512;
  explicit InputStream(ByteSource& source, Terminal* terminal = nullptr)
      : source_(source), terminal_(terminal) {}

  // The next character in text mode, 0..255, or kEnd.
  int get() {
    if (lineAt_ == lineLength_ && !nextLine()) return kEnd;
    return line_[lineAt_++];
  }
  // Gives back the character the last get() returned; at most one.
  void unget(int c);
  // The next byte as it came, for a read in `mode`: 0..255, or kEnd.
  int take(InputMode mode) {
    if (position_ == length_ && !refill(mode)) return kEnd;
    return buffer_[position_++];
  }
  // Whether a byte is there within `ms`: one held already, or one that
  // comes meanwhile.
  bool byteWithin(int ms, InputMode mode) {
    return position_ < length_ || waitForByte(ms, mode);
  }
  // Whether the input has ended with no byte left, waiting until a byte
  // or the end is there.
  bool atEnd(InputMode mode);

 private:
  bool refill(InputMode mode);
  bool nextLine();
  bool waitForByte(int ms, InputMode mode);
  void ask(InputMode mode);

  ByteSource& source_;
  Terminal* terminal_;
  bool ended_ = false;      // the source has no more
  bool textEnded_ = false;  // a Ctrl+Z ended the text
  std::size_t position_ = 0, length_ = 0;
  std::size_t lineAt_ = 0, lineLength_ = 0;
  uint8_t buffer_[kBufferSize];
  uint8_t line_[kBufferSize];
};

InputStream& standardInput();

}  // namespace console
