#include "console/terminal/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/terminal/key_reports.h"
#include "console/terminal/locale.h"
#include "linux_device.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

constinit Terminal programTerminal(STDIN_FILENO, STDOUT_FILENO, true);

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

// The terminal on `fd`, for writing, even when `fd` was opened only to
// read it: the controlling terminal when it is that one, else the
// terminal by its name, else `fd` itself when it can be written.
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

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

Terminal& terminal() { return programTerminal; }

int columnsOf(int fd) {
  winsize size{};
  return fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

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
  if (family_ < 0)
    family_ = static_cast<int8_t>(
        familyOf(std::getenv("TERM"), std::getenv("TERMINOLOGY"), std::getenv("KONSOLE_VERSION")));
  return static_cast<TerminalFamily>(family_);
}

uint8_t Terminal::erase() {
  termios now{};
  if (!inputIsTerminal() || ::tcgetattr(input_, &now) != 0) return 0;
  return now.c_cc[VERASE] == _POSIX_VDISABLE ? 0 : now.c_cc[VERASE];
}

int Terminal::screen() {
  if (!screenOpened_) {
    screenOpened_ = true;
    // A program with neither end on a terminal is being scripted: the
    // terminal it may have is left alone.
    if (inputIsTerminal())
      screen_ = writableTerminal(input_);
    else if (outputIsTerminal())
      screen_ = writableTerminal(output_);
  }
  return screen_;
}

void Terminal::closeScreen() {
  if (screen_ >= 0 && screen_ != input_ && screen_ != output_) ::close(screen_);
  screen_ = -1;
}

bool holdsForeground(int fd) {
  pid_t foreground = ::tcgetpgrp(fd);
  return foreground < 0 || foreground == ::getpgrp();
}

bool Terminal::inForeground() const { return holdsForeground(input_); }

bool Terminal::waitForForeground() {
  while (!inForeground()) {
    // Job control stops a background job that would change the terminal;
    // the stop is asked for here, before anything is read or changed.
    sig_atomic_t before = continues_;
    ::kill(0, SIGTTOU);
    // Not stopped: SIGTTOU is ignored or blocked, or no shell is there to
    // continue the job (an orphaned group). The terminal is left alone.
    if (continues_ == before) return false;
  }
  return true;
}

void Terminal::found(const termios& settings) {
  original_ = settings;
  keys_ = original_;
  keys_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  keys_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  keys_.c_cc[VMIN] = 1;
  keys_.c_cc[VTIME] = 0;
  lines_ = original_;
  lines_.c_cc[VSUSP] = _POSIX_VDISABLE;
}

bool Terminal::holdsOwnMode(const termios& now) const {
  return sameSettings(now, keys_) || sameSettings(now, lines_);
}

bool Terminal::ownedHere() const { return owner_ == ::getpid(); }

bool Terminal::snapshot() {
  termios now{};
  if (::tcgetattr(input_, &now) != 0) return false;
  found(now);
  if (programs_ && owner_ == 0) std::atexit([] { programTerminal.restore(); });
  owner_ = ::getpid();
  saved_ = 1;
  return true;
}

void Terminal::retake() {
  termios now{};
  if (::tcgetattr(input_, &now) != 0 || holdsOwnMode(now)) return;
  found(now);
}

void Terminal::use(InputMode mode) {
  sig_atomic_t wanted = mode == InputMode::Keys ? kKeys : kLines;
  if (wanted_ == wanted && changed_ && continues_ == continuesSeen_) return;
  if (!inputIsTerminal()) return;
  // Before any stop, so that a continue is seen.
  if (void (*prepare)() = beforeFirstTake_) {
    beforeFirstTake_ = nullptr;
    prepare();
  }
  if (!waitForForeground()) return;
  SignalsBlocked blocked;
  // A child after fork takes the terminal as it finds it, as its own.
  if (saved_ && !ownedHere()) {
    saved_ = 0;
    changed_ = 0;
    keyReportsOn_ = 0;
  }
  if (!saved_) {
    if (!snapshot()) return;
  } else if (continues_ != continuesSeen_) {
    retake();
  }
  if (wanted == kKeys) screen();  // decided now, for the key reports a handler undoes
  wanted_ = wanted;
  apply();
}

void Terminal::apply() {
  continuesSeen_ = continues_;
  changed_ = 1;
  // TCSANOW, not TCSAFLUSH: what was typed ahead is kept and read in
  // order.
  ::tcsetattr(input_, TCSANOW, &settingsFor(wanted_));
  // After the settings: what reaches the terminal first finds the mode of
  // the read in force.
  setKeyReports(wanted_ == kKeys);
}

void Terminal::setKeyReports(bool on, bool leaving) {
  if (keyReportsOn_ == (on ? 1 : 0)) return;
  if (on && (screen_ < 0 || family() == TerminalFamily::Dumb)) return;
  keyReportsOn_ = on ? 1 : 0;
  const std::string_view reports = keyReports(on, family());
  if (!leaving) {
    writeAll(screen_, reports);
    return;
  }
  // A terminal that has taken nothing for a while has stopped reading: the
  // screen it has not read is dropped, so the undo is the next thing it
  // reads.
  if (writeAll(screen_, reports, {.patienceMs = kUndoPatienceMs}) != Written::All) {
    ::tcflush(screen_, TCOFLUSH);
    writeAll(screen_, reports, {.patienceMs = kUndoPatienceMs});
  }
}

void Terminal::restore() {
  SignalsBlocked blocked;
  wanted_ = kNone;
  suspend();
}

void Terminal::suspend() {
  if (!changed_ || !ownedHere()) return;
  SignalsBlocked blocked;
  // The settings only from the foreground: in the background the shell
  // that holds the terminal has set its own. The key reports are undone
  // either way, a write from the background let through (SIGTTOU is
  // blocked here), and never waited for.
  if (inForeground()) ::tcsetattr(input_, TCSANOW, &original_);
  setKeyReports(false, true);
  changed_ = 0;
}

void Terminal::continued() {
  continues_ = continues_ + 1;
  if (!saved_ || !ownedHere()) return;
  if (!inForeground()) {
    setKeyReports(false, true);
    return;
  }
  if (wanted_ == kNone) return;
  retake();
  apply();
}

}  // namespace console
