/*
 * Derives key mode and line mode from the settings found, so a flag not touched here keeps the
 * user's value, and later recognizes either mode by comparing flags and control characters.
 */
#include "terminal_modes.h"

#include <unistd.h>

#include <cstring>

namespace console {
namespace {

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

TerminalModes modesFrom(const termios& found) {
  TerminalModes modes{found, found, found};
  modes.keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  modes.keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // With ICANON off, a blocking read returns once one byte is there, with no timer.
  modes.keys.c_cc[VMIN] = 1;
  modes.keys.c_cc[VTIME] = 0;
  modes.lines.c_cc[VSUSP] = _POSIX_VDISABLE;
  return modes;
}

bool holdsOwnMode(const TerminalModes& modes, const termios& now) {
  return sameSettings(now, modes.keys) || sameSettings(now, modes.lines);
}

}  // namespace console
