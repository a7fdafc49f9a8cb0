#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "terminal_mode.h"

namespace console {

// Where input bytes come from: one call is one read of the device.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // As read(2): bytes delivered, 0 at end of input, -1 on an error.
  virtual ssize_t read(uint8_t* into, std::size_t size) = 0;
};

// A file descriptor. On a terminal each read is one line, typed in the
// terminal's own line mode, with Ctrl+Z delivered as a character rather
// than suspending the program.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd);
  ssize_t read(uint8_t* into, std::size_t size) override;

 private:
  int fd_;
  bool terminal_;
  bool inLineMode_ = false;
  TerminalMode mode_;
};

// Standard input as the formatted reads see it: text mode through a
// 512-byte buffer. Carriage returns are dropped; a Ctrl+Z ends input for
// good, what came before it in its read still delivered. A read error or
// the end of the input ends it for good as well.
class InputStream {
 public:
  static constexpr int kEnd = -1;
  explicit InputStream(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  // The next character, 0..255, or kEnd.
  int get();
  // Gives back the character the last get() returned; at most one.
  void unget(int c);

 private:
  bool refill();

  std::unique_ptr<ByteSource> source_;
  bool ended_ = false;
  std::size_t position_ = 0, length_ = 0;
  uint8_t buffer_[512];
};

InputStream& standardInput();

}  // namespace console
