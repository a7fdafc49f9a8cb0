#pragma once
#include <termios.h>

namespace console {

// The settings a terminal was found with, and the program's two modes
// made of them: key mode (no line editing, no echo, every control key a
// code) and line mode (the terminal's own line input, with Ctrl+Z a
// character rather than a stop).
struct TerminalModes {
  termios found{}, keys{}, lines{};
};

TerminalModes modesFrom(const termios& found);

// Whether the settings are one of the program's own modes, such as a shell
// puts back when it continues a stopped job.
bool holdsOwnMode(const TerminalModes& modes, const termios& now);

}  // namespace console
