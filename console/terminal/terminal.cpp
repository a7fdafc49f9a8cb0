#include "console/terminal/terminal.h"

#include <cstdlib>

namespace console {
namespace {

constinit Terminal programTerminal(0, 1, true);

}  // namespace

Terminal& terminal() { return programTerminal; }

int8_t Terminal::decided(int8_t& decision, bool (TerminalHost::*fact)() const) {
  if (decision < 0) decision = (host_.*fact)() ? 1 : 0;
  return decision;
}

bool Terminal::inputIsTerminal() {
  return decided(inputIsTerminal_, &TerminalHost::inputIsTerminal);
}

bool Terminal::outputIsTerminal() {
  return decided(outputIsTerminal_, &TerminalHost::outputIsTerminal);
}

bool Terminal::utf8() { return decided(utf8_, &TerminalHost::utf8); }

TerminalFamily Terminal::family() {
  if (family_ < 0) family_ = static_cast<int8_t>(host_.family());
  return static_cast<TerminalFamily>(family_);
}

uint8_t Terminal::erase() { return inputIsTerminal() ? host_.erase() : 0; }

Terminal::Screen Terminal::screen() {
  if (!screenOpened_) {
    screenOpened_ = true;
    // A program with neither end on a terminal is being scripted: the
    // terminal it may have is left alone.
    if (inputIsTerminal())
      screen_ = host_.openScreen(true);
    else if (outputIsTerminal())
      screen_ = host_.openScreen(false);
  }
  return screen_;
}

void Terminal::closeScreen() {
  if (screen_ != kNoScreen) host_.closeScreen(screen_);
  screen_ = kNoScreen;
}

// Before any stop, so that a continue is seen; the exit handler once, for
// the child after a fork too, which may take the terminal as its own.
void Terminal::takeFirst() {
  if (taken_) return;
  taken_ = true;
  if (void (*prepare)() = prepare_) prepare();
  if (programs_) std::atexit([] { programTerminal.restore(); });
}

void Terminal::use(InputMode mode) {
  const sig_atomic_t wanted = mode == InputMode::Keys ? kKeys : kLines;
  if (wanted_ == wanted && changed_ && continues_ == continuesSeen_) return;
  if (!inputIsTerminal()) return;
  takeFirst();
  if (wanted == kKeys) screen();  // decided now, for the key reports a handler sends or undoes
  {
    TerminalHost::SignalsHeld held;
    // A child after fork takes the terminal as it finds it, as its own.
    if (found_ && !host_.foundHere()) forget();
    // From here a continue in the foreground takes this mode, whenever it
    // comes: while waiting for the foreground, or in the read itself.
    wanted_ = wanted;
  }
  if (!host_.waitForForeground(continues_)) return;
  TerminalHost::SignalsHeld held;
  // A shell may put a stopped job's settings back when it continues it,
  // or change its own meanwhile: they are found afresh.
  if (!found_ || continues_ != continuesSeen_) {
    if (!host_.find()) return;
    found_ = 1;
  }
  apply();
}

void Terminal::takeOutput() {
  if (!TerminalHost::kOutputHasSettings || !outputIsTerminal()) return;
  takeFirst();
  TerminalHost::SignalsHeld held;
  host_.takeOutput();
  changed_ = 1;
}

void Terminal::holdWindowAtEnd() {
  if (!inputIsTerminal() || !outputIsTerminal() || !host_.windowClosesWithProgram()) return;
  use(InputMode::Keys);  // Ctrl+C a key like any other: the status stays the program's
  host_.sayEndedAndWait(screen());
}

void Terminal::forget() {
  found_ = 0;
  changed_ = 0;
  keyReportsOn_ = 0;
}

void Terminal::apply() {
  continuesSeen_ = continues_;
  changed_ = 1;
  host_.apply(wanted_ == kKeys ? InputMode::Keys : InputMode::Lines);
  // After the settings: what reaches the terminal first finds the mode of
  // the read in force.
  setKeyReports(wanted_ == kKeys);
}

void Terminal::setKeyReports(bool on, bool leaving) {
  if (keyReportsOn_ == (on ? 1 : 0)) return;
  if (on && (screen_ == kNoScreen || family() == TerminalFamily::Dumb)) return;
  keyReportsOn_ = on ? 1 : 0;
  host_.reportKeys(screen_, family(), on, leaving);
}

void Terminal::restore() {
  wanted_ = kNone;
  suspend();
}

// The key reports are undone from the background too: they are the
// program's change to the terminal, not drawing. The host puts the
// settings back only where they are still the program's to change.
void Terminal::suspend() {
  if (!changed_ || !host_.foundHere()) return;
  TerminalHost::SignalsHeld held;
  host_.putBack();
  setKeyReports(false, true);
  changed_ = 0;
}

void Terminal::continued() {
  continues_ = continues_ + 1;
  if (found_ && !host_.foundHere()) return;  // the parent's, in a child after fork
  if (!host_.inForeground()) {
    if (found_) setKeyReports(false, true);
    return;
  }
  if (wanted_ == kNone || !host_.find()) return;
  found_ = 1;
  apply();
}

}  // namespace console
