#include "terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "ending_signals.h"
#include "locale.h"

namespace console {
namespace {

constinit Terminal programTerminal(STDIN_FILENO, STDOUT_FILENO, true);

// tcsetattr from a job in the background raises SIGTTOU, which would stop
// the program inside its own restore; with the signal blocked the change
// is made.
void setWithoutStopping(int fd, const termios& settings) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetattr(fd, TCSANOW, &settings);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// A terminal that is not our controlling one has no foreground to be in.
bool inForeground(int fd) {
  pid_t foreground = tcgetpgrp(fd);
  return foreground < 0 || foreground == getpgrp();
}

// The controlling terminal, on a descriptor above 2: were standard output
// closed, the terminal must not take its place and receive program text.
int openControllingTerminal() {
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && fd <= STDERR_FILENO) {
    int high = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    fd = high;
  }
  return fd;
}

}  // namespace

Terminal& terminal() { return programTerminal; }

int8_t Terminal::decided(int8_t& decision, bool (*decide)(Terminal&)) {
  if (decision < 0) decision = decide(*this) ? 1 : 0;
  return decision;
}

bool Terminal::inputIsTerminal() {
  return decided(inputIsTerminal_, [](Terminal& t) { return ::isatty(t.input_) == 1; });
}

bool Terminal::outputIsTerminal() {
  return decided(outputIsTerminal_, [](Terminal& t) { return ::isatty(t.output_) == 1; });
}

bool Terminal::utf8() {
  return decided(utf8_, [](Terminal&) { return localeIsUtf8(); });
}

TerminalFamily Terminal::family() {
  if (family_ < 0) family_ = static_cast<int8_t>(familyOf(std::getenv("TERM")));
  return static_cast<TerminalFamily>(family_);
}

int Terminal::screen() {
  if (!screenOpened_) {
    screenOpened_ = true;
    // A program with neither end on a terminal is being scripted: the
    // terminal it may have is left alone.
    if (!inputIsTerminal() && !outputIsTerminal()) return screen_;
    screen_ = openControllingTerminal();
    // No controlling terminal (a session of its own), but a terminal on
    // the standard descriptors: that terminal is the screen.
    if (screen_ < 0 && inputIsTerminal()) screen_ = input_;
    if (screen_ < 0) screen_ = output_;
  }
  return screen_;
}

bool Terminal::snapshot() {
  if (saved_) return true;
  if (!inputIsTerminal() || tcgetattr(input_, &original_) != 0) return false;
  keys_ = original_;
  keys_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  keys_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  keys_.c_cc[VMIN] = 1;
  keys_.c_cc[VTIME] = 0;
  lines_ = original_;
  lines_.c_cc[VSUSP] = _POSIX_VDISABLE;
  if (catchSignals_) {
    catchTerminalSignals();
    std::atexit([] { programTerminal.restore(); });
  }
  saved_ = 1;
  return true;
}

void Terminal::use(InputMode mode) {
  sig_atomic_t wanted = mode == InputMode::Keys ? kKeys : kLines;
  if (wanted_ == wanted && changed_) return;
  if (!snapshot()) return;
  wanted_ = wanted;
  // Marked before the change, so a signal that lands in between still
  // puts the settings back. TCSANOW, not TCSAFLUSH: what was typed ahead
  // is kept and read in order.
  changed_ = 1;
  tcsetattr(input_, TCSANOW, &settingsFor(wanted));
}

void Terminal::restore() {
  wanted_ = kNone;
  suspend();
}

void Terminal::suspend() {
  if (!changed_) return;
  setWithoutStopping(input_, original_);
  changed_ = 0;
}

void Terminal::resume() {
  // Whoever had the terminal meanwhile may have changed it: set it again,
  // but only in the foreground; from the background the next read takes
  // it, as job control then decides.
  if (wanted_ == kNone || !inForeground(input_)) return;
  changed_ = 1;
  tcsetattr(input_, TCSANOW, &settingsFor(wanted_));
}

}  // namespace console
