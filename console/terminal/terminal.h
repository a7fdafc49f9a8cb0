#pragma once
// The one owner of the terminal a program talks to (a POSIX terminal, the
// Windows console, or the page's terminal widget), on whichever host the
// build is for.
//
// It makes each decision once, when first asked: whether standard input
// and standard output are terminals, whether the terminal speaks UTF-8,
// what kind of terminal it is, and where the screen is drawn. It switches
// between key mode and line mode as each read asks, and puts what it
// found back exactly with one idempotent restore, reached from every way
// out (docs/working-on-the-code.md lists them). Readers, the screen and
// the output borrow it.
//
// What differs from host to host is the host's TerminalHost, declared in
// its folder's terminal_host.h: its own state, the facts each decision is
// made from, and the three steps of a change: find the settings to put
// back, apply a mode, put them back. This class holds the rest, once: the
// decisions, the first take, the order of a change and of a restore, the
// key reports, and what stops, continues and forks do to them.
//
// It has no destructor, so a program whose terminal never changes runs
// nothing at exit. A terminal of one's own, put back when it goes out of
// scope, is a ScopedTerminal.
#include <concepts>
#include <csignal>
#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"
#include "terminal_host.h"

namespace console {

// What a host gives the terminal.
template <class Host>
concept TerminalHostFor = requires(Host& host, const Host& seen, InputMode mode, bool flag,
                                   typename Host::Screen screen, TerminalFamily family,
                                   const volatile sig_atomic_t& continues) {
  // The facts, each asked once.
  { seen.inputIsTerminal() } -> std::same_as<bool>;
  { seen.outputIsTerminal() } -> std::same_as<bool>;
  { seen.utf8() } -> std::same_as<bool>;
  { seen.family() } -> std::same_as<TerminalFamily>;
  // What the terminal's settings erase with now; 0 for none.
  { seen.erase() } -> std::same_as<uint8_t>;
  // The screen on the input's terminal (`flag`) or the output's, or
  // kNoScreen; and one it opened, closed.
  { Host::kNoScreen } -> std::convertible_to<typename Host::Screen>;
  { host.openScreen(flag) } -> std::same_as<typename Host::Screen>;
  { host.closeScreen(screen) } -> std::same_as<void>;
  // The three steps. find: the settings to put back, read afresh unless
  // the terminal holds one of the program's own modes; false when they
  // cannot be read. apply: the settings of `mode`. putBack: the settings
  // found, where the host may change them now.
  { host.find() } -> std::same_as<bool>;
  { host.apply(mode) } -> std::same_as<void>;
  { host.putBack() } -> std::same_as<void>;
  // Whether what is drawn on the output's terminal has settings of the
  // program's to set (the Windows console's code pages); takeOutput: them,
  // found and set.
  { Host::kOutputHasSettings } -> std::convertible_to<bool>;
  { host.takeOutput() } -> std::same_as<void>;
  // The key reports asked for (`flag`) or undone, on `screen`; on a way
  // out (the second flag) waiting a moment at most. Async-signal-safe.
  { host.reportKeys(screen, family, flag, flag) } -> std::same_as<void>;
  // Job control: whether the program holds the terminal's foreground;
  // stopped until it does, false when no stop can come; whether this
  // process is the one that found the settings (not a child after fork).
  { seen.inForeground() } -> std::same_as<bool>;
  { seen.waitForForeground(continues) } -> std::same_as<bool>;
  { seen.foundHere() } -> std::same_as<bool>;
  // Whether the terminal was made for this program alone and its window
  // closes with it (a double-click on Windows); then, at a normal end, a
  // line saying so on `screen` and a wait for a key.
  { seen.windowClosesWithProgram() } -> std::same_as<bool>;
  { seen.sayEndedAndWait(screen) } -> std::same_as<void>;
  // Held while the state changes, so that a handler finds it whole.
  typename Host::SignalsHeld;
};

static_assert(TerminalHostFor<TerminalHost>);

class Terminal {
 public:
  // Where clears and echoes go: a descriptor, or the console's screen
  // buffer.
  using Screen = TerminalHost::Screen;
  static constexpr Screen kNoScreen = TerminalHost::kNoScreen;

  // `input`: where keys and lines are read and whose settings change;
  // `output`: where printed text goes. Only the program's own terminal
  // (`programs`) puts the settings back at exit.
  constexpr Terminal(int input, int output, bool programs = false)
      : host_(input, output), programs_(programs) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool inputIsTerminal();
  bool outputIsTerminal();
  bool utf8();
  // The kind of terminal, from TERM.
  TerminalFamily family();
  // The character the terminal's settings erase with (what its Backspace
  // key sends); 0 for none, or when the input is no terminal.
  uint8_t erase();
  // The screen on the input's terminal, else on the output's; kNoScreen
  // when neither is a terminal (a scripted run leaves the user's terminal
  // alone).
  Screen screen();

  // The next read wants `mode`: no line buffering, no echo and every
  // control key a code (Keys), or the terminal's own line input as it was
  // found, with Ctrl+Z a character rather than a stop (Lines). Nothing
  // when the input is no terminal; when the program is in the background
  // and cannot be stopped to wait for the foreground, nothing until a
  // continue finds it in the foreground.
  void use(InputMode mode);
  // Before the first print to the output's terminal: the settings for
  // what is drawn taken, whatever the input is (on the Windows console
  // its code pages, Latin-1 while the program runs); put back with the
  // rest.
  void takeOutput();
  // The program ends normally: where its window closes with it, one line
  // there says so, and a key is waited for first, so that what was shown
  // can be read.
  void holdWindowAtEnd();
  // What was found, for good. Async-signal-safe.
  void restore();
  // Before a stop: what was found, the settings only from the foreground.
  // The read under way takes its mode again at the continue.
  // Async-signal-safe.
  void suspend();
  // The program was continued: in the foreground the read under way takes
  // its mode again, its settings found afresh; in the background the key
  // reports are undone. Async-signal-safe.
  void continued();
  // Runs `prepare` once, before the terminal is first taken (whoever runs
  // the program installs its handlers there).
  void beforeFirstTake(void (*prepare)()) { prepare_ = prepare; }

 protected:
  // The screen closed, if this terminal opened it.
  void closeScreen();

 private:
  enum Wanted : sig_atomic_t { kNone, kKeys, kLines };
  int8_t decided(int8_t& decision, bool (TerminalHost::*fact)() const);
  void takeFirst();
  // What a child after fork knew of its parent's terminal, dropped.
  void forget();
  // The mode `wanted_` names, then the key reports it asks for.
  void apply();
  void setKeyReports(bool on, bool leaving = false);

  TerminalHost host_;
  bool programs_;
  bool taken_ = false;
  void (*prepare_)() = nullptr;
  int8_t inputIsTerminal_ = -1, outputIsTerminal_ = -1, utf8_ = -1;  // -1: not yet decided
  int8_t family_ = -1;
  bool screenOpened_ = false;
  Screen screen_ = kNoScreen;
  // Changed only with the host's signals held; read by signal handlers.
  volatile sig_atomic_t found_ = 0;          // the host holds the settings to put back
  volatile sig_atomic_t wanted_ = kNone;     // the mode of the read under way
  volatile sig_atomic_t changed_ = 0;        // the settings may differ from the found ones
  volatile sig_atomic_t keyReportsOn_ = 0;   // the key reports were asked for
  volatile sig_atomic_t continues_ = 0;      // continues so far
  volatile sig_atomic_t continuesSeen_ = 0;  // those the last change knew of
};

// The program's terminal: standard input and standard output.
Terminal& terminal();

}  // namespace console
