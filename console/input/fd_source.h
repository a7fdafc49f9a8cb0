#pragma once
#include "console/input/byte_source.h"

namespace console {

class Terminal;

// A file descriptor. When `terminal` is given, each read first asks it
// for the read's mode. A descriptor set non-blocking is waited for, never
// taken as ended.
class FdSource final : public ByteSource {
 public:
  FdSource(int fd, Terminal* terminal) : fd_(fd), terminal_(terminal) {}
  ssize_t read(uint8_t* into, std::size_t size, InputMode mode) override;
  bool byteWithin(int ms, InputMode mode) override;

 private:
  void prepare(InputMode mode);
  int fd_;
  Terminal* terminal_;
};

// Standard input, in the mode its program's terminal is asked for.
ByteSource& standardSource();

}  // namespace console
