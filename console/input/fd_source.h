#pragma once
#include "console/input/byte_source.h"

namespace console {

// A file descriptor, read as it is: whoever reads it sets the terminal's
// mode first. A descriptor set non-blocking is waited for, never taken as
// ended.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::ptrdiff_t read(uint8_t* into, std::size_t size, InputMode mode) override;
  bool byteWithin(int ms, InputMode mode) override;

 private:
  int fd_;
};

// Standard input.
ByteSource& standardSource();

}  // namespace console
