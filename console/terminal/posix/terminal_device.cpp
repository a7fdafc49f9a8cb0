#include "terminal_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "console/terminal/terminal.h"
#include "linux_device.h"

namespace console {
namespace {

// `path` opened for writing, on a descriptor above 2: were standard
// output closed, the terminal must not take its place and receive
// program text. Never made the controlling terminal.
int openForWriting(const char* path) {
  int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && fd <= STDERR_FILENO) {
    int high = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    fd = high;
  }
  return fd;
}

bool sameDevice(int a, int b) {
  struct stat first {}, second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

int writableTerminal(int fd) {
  int tty = openForWriting("/dev/tty");
  if (tty >= 0 && sameDevice(tty, fd)) return tty;
  if (tty >= 0) ::close(tty);
  char name[256];
  bool named = ::ttyname_r(fd, name, sizeof name) == 0;
  if (named && std::strcmp(name, "/dev/tty") == 0) named = deviceName(fd, name);
  if (named && (tty = openForWriting(name)) >= 0) return tty;
  int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
  return access == O_WRONLY || access == O_RDWR ? fd : -1;
}

int columnsOf(int fd) {
  winsize size{};
  return fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace console
