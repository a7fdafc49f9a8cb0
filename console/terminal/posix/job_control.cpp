#include "job_control.h"

#include <unistd.h>

namespace console {

bool holdsForeground(int fd) {
  pid_t foreground = ::tcgetpgrp(fd);
  return foreground < 0 || foreground == ::getpgrp();
}

bool waitForForeground(int fd, const volatile sig_atomic_t& continues) {
  while (!holdsForeground(fd)) {
    // The stop is asked for here, before anything is read or changed.
    const sig_atomic_t before = continues;
    ::kill(0, SIGTTOU);
    if (continues == before) return false;
  }
  return true;
}

}  // namespace console
