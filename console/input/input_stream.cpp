/*
 * Refills one byte buffer from the source and serves it two ways: key reads take its bytes
 * unchanged, while nextLine copies a filtered line into line_ for get. Both move position_, so
 * bytes taken for a line are gone for key reads. Once the source gives 0 or less, ended_ stops
 * refill from reading it again.
 */
#include "console/input/input_stream.h"

#include "console/input/fd_source.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kCarriageReturn = 13;

}  // namespace

bool InputStream::nextLine() {
  lineAt_ = lineLength_ = 0;
  // A line of carriage returns alone delivers nothing: take another.
  while (lineLength_ == 0 && !textEnded_) {
    // Refilling happens only while the line is empty, so a line comes from one buffer at most and
    // fits line_, which has the same size.
    if (position_ == length_ && !refill(InputMode::Lines)) return false;
    while (position_ < length_) {
      const uint8_t c = buffer_[position_++];
      if (c == kCtrlZ) {
        textEnded_ = true;
        break;
      }
      if (c != kCarriageReturn) line_[lineLength_++] = c;
      if (c == '\n') break;
    }
  }
  return lineLength_ > 0;
}

void InputStream::unget(int c) {
  // Nothing was taken when get gave kEnd, so there is nothing to step back over.
  if (c != kEnd && lineAt_ > 0) --lineAt_;
}

void InputStream::ask(InputMode mode) {
  if (terminal_) terminal_->use(mode);
}

// A read cut short by a stop goes on in the mode the continue took again.
bool InputStream::refill(InputMode mode) {
  position_ = length_ = 0;
  if (ended_) return false;
  ask(mode);
  std::ptrdiff_t n = source_.read(buffer_, sizeof buffer_, mode);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  length_ = static_cast<std::size_t>(n);
  return true;
}

bool InputStream::atEnd(InputMode mode) {
  if (position_ < length_) return false;
  return ended_ || !refill(mode);
}

bool InputStream::waitForByte(int ms, InputMode mode) {
  ask(mode);
  return source_.byteWithin(ms, mode);
}

InputStream& standardInput() {
  static InputStream in(standardSource(), &terminal());
  return in;
}

}  // namespace console
