#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "console/input/fd_source.h"
#include "console/input/latin1.h"

namespace console {
namespace {

// A line from the console as the characters typed, one byte each: the
// console's own conversion to its code page would make two '?' of a
// character beyond U+FFFF.
std::ptrdiff_t readConsoleLine(HANDLE console, uint8_t* into, std::size_t size) {
  static uint16_t before = 0;  // the console's last unit, across reads
  uint16_t units[256];
  const DWORD most = size < 256 ? static_cast<DWORD>(size) : 256;
  DWORD read = 0;
  if (!ReadConsoleW(console, units, most, &read, nullptr)) {
    errno = EIO;
    return -1;
  }
  return static_cast<std::ptrdiff_t>(latin1Of(units, read, into, before));
}

}  // namespace

// The bytes as they are, each read one line from the console in line mode.
std::ptrdiff_t FdSource::read(uint8_t* into, std::size_t size, InputMode) {
  static bool binary = false;
  if (!binary) {
    _setmode(fd_, _O_BINARY);
    binary = true;
  }
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return readConsoleLine(handle, into, size);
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
