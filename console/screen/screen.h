#pragma once
// The screen itself, drawn on the terminal rather than through standard
// output, so clears and echoes stay off redirected output; the host's
// folder, posix/ or windows/, declares it in screen_host.h. Every host's
// Screen gives:
//
//   clear()          the whole screen blank, the cursor top-left
//   echo(code)       the echo of getche at the cursor: bell, left, down,
//                    first column; any other code drawn as a character
//   printed(bytes)   printed text that reached the terminal, for a host
//                    that follows the cursor itself
#include "screen_host.h"

namespace console {

// The screen of the program's terminal.
Screen& controllingScreen();

}  // namespace console
