#pragma once
#include <cstddef>
#include <cstring>

namespace console {

// The one place where printed text leaves the program. Every line feed goes
// out as carriage return and line feed. On a terminal each print is written
// out before it returns; elsewhere text is held in a 512-byte buffer that is
// written out when full and when the program ends.
class Output {
 public:
  static constexpr std::size_t kBufferSize = 512;

  Output(int fd, bool unbuffered);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void put(char c) {
    if (c == '\n') append('\r');
    append(c);
  }
  void write(const char* text, std::size_t length) {
    if (!std::memchr(text, '\n', length)) return writeLiteral(text, length);
    for (std::size_t i = 0; i < length; ++i) put(text[i]);
  }
  // Text known to hold no line feed, copied as it stands.
  void writeLiteral(const char* text, std::size_t length) {
    if (length <= kBufferSize - length_) {
      std::memcpy(buffer_ + length_, text, length);
      length_ += length;
    } else {
      for (std::size_t i = 0; i < length; ++i) append(text[i]);
    }
  }
  // Ends one print: on a terminal its text goes out now. False when a
  // write failed since the print began.
  bool endPrint();
  void flush();
  // True once any write has failed; error() is the errno of the first.
  bool everFailed() const { return everFailed_; }
  int error() const { return error_; }

 private:
  void append(char c) {
    // A full buffer goes out only when more must follow it, so the last
    // write of a run holds the rest.
    if (length_ == kBufferSize) writeOut();
    buffer_[length_++] = c;
  }
  void writeOut();

  int fd_;
  bool unbuffered_;
  bool printFailed_ = false;
  bool everFailed_ = false;
  int error_ = 0;
  std::size_t length_ = 0;
  char buffer_[kBufferSize];
};

// Standard output, set up on first use by whether it is a terminal.
Output& standardOutput();

}  // namespace console
