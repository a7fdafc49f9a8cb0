/*
 * Sets up signal handling once, ignoring broken pipes first so that, on POSIX, catchEndingSignals
 * finds SIGPIPE ignored and keeps it so.
 */
#include "console/signals/ending_signals.h"
#include "console/terminal/terminal.h"

namespace console {

void catchProgramSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  ignoreBrokenPipes();
  catchEndingSignals();
  terminal().beforeFirstTake(catchTerminalSignals);
}

}  // namespace console
