#pragma once
#include <cstdint>

#include "console/keys/frame.h"
#include "console/terminal/terminal_family.h"

namespace console {

// The codes getch gives for a sequence a terminal sent, in `codes`, and
// how many: none for a sequence that names no key, one for a key that
// types a character, two (0 and the PC scan code) for one that does not.
// From the sequence alone and the kind of terminal: no state.
//
// Keys are found by rows keyed by the introducer, the final byte and, for
// the numbered keys (ESC [ 15 ~), the number; the modifier comes from the
// parameter after it (ESC [ 1 ; 5 D, ESC O 5 P), from rxvt's final bytes
// ($ Shift, ^ Ctrl, @ both) or from an ESC before the sequence (Alt).
// Keys reported by their own codes (CSI code ; modifier u, and xterm's
// CSI 27 ; modifier ; code ~) give the codes of the same keys on a PC.
int codesOfSequence(const Frame& sequence, TerminalFamily family, int16_t codes[2]);

}  // namespace console
