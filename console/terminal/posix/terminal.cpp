#include "console/terminal/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/terminal/key_reports.h"
#include "console/terminal/locale.h"
#include "console/terminal/write_all.h"
#include "job_control.h"
#include "terminal_device.h"

namespace console {
namespace {

constinit Terminal programTerminal(STDIN_FILENO, STDOUT_FILENO, true);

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

bool Terminal::ownedHere() const { return owner_ == ::getpid(); }

bool Terminal::snapshot() {
  termios now{};
  if (::tcgetattr(input_, &now) != 0) return false;
  modes_ = modesFrom(now);
  if (programs_ && owner_ == 0) std::atexit([] { programTerminal.restore(); });
  owner_ = ::getpid();
  saved_ = 1;
  return true;
}

void Terminal::retake() {
  termios now{};
  if (::tcgetattr(input_, &now) != 0 || holdsOwnMode(modes_, now)) return;
  modes_ = modesFrom(now);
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
  if (!waitForForeground(input_, continues_)) return;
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
  wanted_ = kNone;
  suspend();
}

void Terminal::suspend() {
  if (!changed_ || !ownedHere()) return;
  SignalsBlocked blocked;
  // The settings only from the foreground: in the background the shell
  // that holds the terminal has set its own. The key reports are undone
  // either way, a write from the background let through (SIGTTOU is
  // blocked here), and waited for a moment at most.
  if (inForeground()) ::tcsetattr(input_, TCSANOW, &modes_.found);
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
