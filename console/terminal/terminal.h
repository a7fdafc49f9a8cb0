#pragma once
// The one owner of the terminal a program talks to (a POSIX terminal, or
// the Windows console), on whichever host the build is for: the host's
// folder, posix/ or windows/, declares it in terminal_host.h.
//
// It makes each decision once, when first asked: whether standard input
// and standard output are terminals, whether the terminal speaks UTF-8,
// what kind of terminal it is, and where the screen is drawn. It switches
// between key mode and line mode as each read asks, and puts what it
// found back exactly with one idempotent restore, reached from every way
// out. Readers, the screen and the output borrow it. Every host's Terminal
// gives:
//
//   inputIsTerminal(), outputIsTerminal(), utf8(), family()
//   screen()            where clears and echoes go (a descriptor, or the
//                       console's screen buffer); none for a scripted
//                       run, which leaves the user's terminal alone
//   use(InputMode)      the next read's mode: Keys (no line editing, no
//                       echo, every control key a code) or Lines (the
//                       terminal's own line input, Ctrl+Z a character)
//   restore()           what was found, for good; safe in a handler
//   suspend(), continued()   around a stop, where the host has stops
//   beforeFirstTake(f)  f runs once, before the terminal is first taken
//                       (whoever runs the program installs its handlers)
//
// It has no destructor, so a program whose terminal never changes runs
// nothing at exit. A terminal of one's own, put back when it goes out of
// scope, is a ScopedTerminal.
#include "terminal_host.h"

namespace console {

// The program's terminal: standard input and standard output.
Terminal& terminal();

}  // namespace console
