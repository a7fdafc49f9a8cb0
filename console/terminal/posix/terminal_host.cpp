/*
 * Answers questions about the terminal from its descriptors and the environment, opens a
 * descriptor to draw on, and switches the input's settings. A successful find() has to come before
 * apply() or putBack(), since both write settings it stored in modes_. The process id kept beside
 * them lets foundHere() tell the process that read them from a child after fork.
 */
#include "terminal_host.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/terminal/key_reports.h"
#include "console/terminal/locale.h"
#include "console/terminal/write_all.h"
#include "terminal_device.h"

namespace console {

bool TerminalHost::inputIsTerminal() const { return ::isatty(input_) == 1; }

bool TerminalHost::outputIsTerminal() const { return ::isatty(output_) == 1; }

bool TerminalHost::utf8() const { return localeIsUtf8(); }

TerminalFamily TerminalHost::family() const {
  return familyOf(std::getenv("TERM"), std::getenv("TERMINOLOGY"), std::getenv("KONSOLE_VERSION"));
}

uint8_t TerminalHost::erase() const {
  termios now{};
  if (::tcgetattr(input_, &now) != 0) return 0;
  // _POSIX_VDISABLE marks an erase character that is turned off, which callers see as 0.
  return now.c_cc[VERASE] == _POSIX_VDISABLE ? 0 : now.c_cc[VERASE];
}

TerminalHost::Screen TerminalHost::openScreen(bool onInput) const {
  return writableTerminal(onInput ? input_ : output_);
}

void TerminalHost::closeScreen(Screen screen) const {
  // writableTerminal() may hand back the very descriptor it was given, which was not opened here
  // and must stay open.
  if (screen != input_ && screen != output_) ::close(screen);
}

bool TerminalHost::find() {
  termios now{};
  if (::tcgetattr(input_, &now) != 0) return false;
  // Settings that match one of the program's own modes are not stored as the found ones, or
  // putBack() would leave the terminal in that mode. A child after fork reads them afresh in any
  // case.
  if (!foundHere() || !holdsOwnMode(modes_, now)) modes_ = modesFrom(now);
  finder_ = ::getpid();
  return true;
}

bool TerminalHost::foundHere() const { return finder_ == ::getpid(); }

// TCSANOW, not TCSAFLUSH: what was typed ahead is kept and read in order.
void TerminalHost::apply(InputMode mode) const {
  ::tcsetattr(input_, TCSANOW, mode == InputMode::Keys ? &modes_.keys : &modes_.lines);
}

void TerminalHost::putBack() const {
  if (inForeground()) ::tcsetattr(input_, TCSANOW, &modes_.found);
}

// A write from the background is let through: it runs with SIGTTOU
// blocked.
void TerminalHost::reportKeys(Screen screen, TerminalFamily family, bool on, bool leaving) const {
  const std::string_view reports = keyReports(on, family);
  if (!leaving) {
    writeAll(screen, reports);
    return;
  }
  if (writeAll(screen, reports, {.patienceMs = kUndoPatienceMs}) != Written::All) {
    ::tcflush(screen, TCOFLUSH);
    writeAll(screen, reports, {.patienceMs = kUndoPatienceMs});
  }
}

}  // namespace console
