#include <fcntl.h>
#include <io.h>

#include "console/input/fd_source.h"

namespace console {

// The bytes as they are, each read one line from the console in line mode.
std::ptrdiff_t FdSource::read(uint8_t* into, std::size_t size, InputMode) {
  static bool binary = false;
  if (!binary) {
    _setmode(fd_, _O_BINARY);
    binary = true;
  }
  return _read(fd_, into, static_cast<unsigned>(size));
}

// Keys come from the console's key events, which need no wait; a piped
// byte is there or the input has ended.
bool FdSource::byteWithin(int, InputMode) { return true; }

ByteSource& standardSource() {
  static FdSource source(0);
  return source;
}

}  // namespace console
