#pragma once
#include <signal.h>

namespace console {

// Catches every signal that would end the program, except those ignored
// when it started (that choice is the parent's and is kept), and faults:
// it writes out held output and puts the terminal back, then goes on as it
// would have, so the parent sees the same end. Idempotent.
void catchEndingSignals();
// As well, once the terminal is to change: faults, which put the terminal
// back only, and a stop, which puts it back until the program is
// continued. Idempotent.
void catchTerminalSignals();

// The ending signal that landed while a print was under way, held back
// until the print is done; 0 for none.
extern volatile sig_atomic_t heldBack;
inline int heldBackSignal() { return heldBack; }

// Ends the program by `sig` the way the signal would have: the terminal
// put back, then the signal's earlier action. Async-signal-safe.
void endBySignal(int sig);

}  // namespace console
