#include "terminal_mode.h"

#include <signal.h>
#include <unistd.h>

namespace console {
namespace {

// The one mode a signal must undo; the programs read from one terminal.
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

void onStop(int) {
  if (TerminalMode* mode = active) mode->suspend();
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stopped here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  if (TerminalMode* mode = active) mode->resume();
}

void onContinue(int) {
  if (TerminalMode* mode = active) mode->resume();
}

// Catches `sig` unless it was being ignored, as a job started in the
// background has SIGINT and SIGQUIT ignored; that choice is kept.
void catchSignal(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, &previous[sig]);
  if (previous[sig].sa_handler == SIG_IGN) sigaction(sig, &previous[sig], nullptr);
}

void catchSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  for (int sig : kEndingSignals) catchSignal(sig, onEndingSignal);
  catchSignal(SIGTSTP, onStop);
  catchSignal(SIGCONT, onContinue);
}

}  // namespace

bool TerminalMode::snapshot() {
  if (!saved_) {
    if (tcgetattr(fd_, &original_) != 0) return false;
    saved_ = true;
    catchSignals();
  }
  active = this;
  return true;
}

void TerminalMode::apply(const termios& mode) {
  mode_ = mode;
  wanted_ = true;
  // TCSANOW, not TCSAFLUSH: what was typed ahead is kept and read in order.
  if (tcsetattr(fd_, TCSANOW, &mode_) == 0) changed_ = true;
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
  wanted_ = false;
  suspend();
}

void TerminalMode::suspend() {
  if (!changed_) return;
  changed_ = false;
  tcsetattr(fd_, TCSANOW, &original_);
}

void TerminalMode::resume() {
  // Whoever had the terminal meanwhile may have changed it: set it again.
  if (wanted_ && tcsetattr(fd_, TCSANOW, &mode_) == 0) changed_ = true;
}

TerminalMode::~TerminalMode() {
  restore();
  if (active == this) active = nullptr;
}

}  // namespace console
