#include "terminal_mode.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace console {
namespace {

// The one mode a signal must undo; the programs read keys from one terminal.
TerminalMode* volatile active = nullptr;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL, SIGABRT};
struct sigaction previous[NSIG];

void onEndingSignal(int sig) {
  if (TerminalMode* mode = active) mode->restore();
  // Hand the signal on to whoever had it before (often the default action,
  // ending the program), so the parent sees the same death.
  sigaction(sig, &previous[sig], nullptr);
  raise(sig);
}

void catchEndingSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kEndingSignals) sigaction(sig, &action, &previous[sig]);
}

}  // namespace

bool TerminalMode::snapshot() {
  if (!saved_) {
    if (tcgetattr(fd_, &original_) != 0) return false;
    saved_ = true;
    catchEndingSignals();
  }
  active = this;
  return true;
}

void TerminalMode::apply(const termios& mode) {
  // TCSANOW, not TCSAFLUSH: what was typed ahead is kept and read in order.
  if (tcsetattr(fd_, TCSANOW, &mode) == 0) changed_ = true;
}

void TerminalMode::enterKeyMode() {
  if (!snapshot()) return;
  termios keys = original_;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  apply(keys);
}

void TerminalMode::enterLineMode() {
  if (!snapshot()) return;
  termios lines = original_;
  lines.c_cc[VSUSP] = _POSIX_VDISABLE;
  apply(lines);
}

void TerminalMode::restore() {
  if (!changed_) return;
  changed_ = false;
  tcsetattr(fd_, TCSANOW, &original_);
}

TerminalMode::~TerminalMode() {
  restore();
  if (active == this) active = nullptr;
}

}  // namespace console
