#include "linux_device.h"

#include <sys/ioctl.h>

#include <cstring>

namespace console {
namespace {

// `prefix` and `number` in decimal, into `name`.
void numbered(char* name, const char* prefix, unsigned number) {
  std::size_t at = std::strlen(prefix);
  std::memcpy(name, prefix, at);
  char digits[12];
  std::size_t n = 0;
  do digits[n++] = static_cast<char>('0' + number % 10);
  while ((number /= 10) != 0);
  while (n > 0) name[at++] = digits[--n];
  name[at] = '\0';
}

}  // namespace

// The kernel's device number of the terminal, read by Linux's own TIOCGDEV
// and decoded by Linux's numbering of terminal devices.
bool deviceName(int fd, char* name) {
#ifdef TIOCGDEV
  unsigned device = 0;
  if (::ioctl(fd, TIOCGDEV, &device) != 0) return false;
  unsigned major = device >> 8 & 0xfff, minor = (device & 0xff) | (device >> 12 & 0xfff00);
  if (major >= 136 && major < 144) {
    numbered(name, "/dev/pts/", (major - 136) * 256 + minor);  // a pseudo-terminal
  } else if (major == 4 && minor > 0 && minor < 64) {
    numbered(name, "/dev/tty", minor);  // a virtual console
  } else if (major == 4 && minor >= 64) {
    numbered(name, "/dev/ttyS", minor - 64);  // a serial line
  } else {
    return false;
  }
  return true;
#else
  (void)fd;
  (void)name;
  return false;
#endif
}

}  // namespace console
