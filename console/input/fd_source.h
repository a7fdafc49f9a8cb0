#pragma once
#include "console/input/byte_source.h"
#include "console/terminal/terminal.h"

namespace console {

// A file descriptor. When `terminal` is given, each read first asks it
// for the read's mode. A descriptor set non-blocking is waited for, never
// taken as ended.
class FdSource final : public ByteSource {
 public:
  FdSource(int fd, Terminal* terminal) : fd_(fd), terminal_(terminal) {}
  std::ptrdiff_t read(uint8_t* into, std::size_t size, InputMode mode) override;
  bool byteWithin(int ms, InputMode mode) override;

 private:
  void prepare(InputMode mode) {
    if (terminal_) terminal_->use(mode);
  }
  int fd_;
  Terminal* terminal_;
};

// Standard input, in the mode its program's terminal is asked for.
ByteSource& standardSource();

}  // namespace console
