#pragma once
#include <signal.h>

namespace console {

// Whether the program's process group holds the foreground of the
// terminal on `fd`; true for a terminal that is not the controlling one,
// which has no foreground to hold. Async-signal-safe.
bool holdsForeground(int fd);

// Every signal blocked while the terminal's state changes: a handler that
// puts it back, stops or continues the program finds it whole, a request
// for key reports written or not, never half.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Until the program's process group holds the foreground of the terminal
// on `fd`, stops it as job control stops a background job that would
// change the terminal; `continues` counts the continues so far. False
// when no stop came (SIGTTOU ignored or blocked, or no shell to continue
// an orphaned group): the terminal is then left alone.
bool waitForForeground(int fd, const volatile sig_atomic_t& continues);

}  // namespace console
