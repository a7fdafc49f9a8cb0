#include "console/signals/ending_signals.h"

#include <signal.h>
#include <windows.h>

#include "console/signals/print_guard.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

// How a program ended by Ctrl+C or by its console going away ends.
constexpr UINT kEndedByControl = 0xC000013A;

// The console's events (Ctrl+C, Ctrl+Break, the window closing, logging
// off) come on a thread of their own. A print under way is left to end
// the program once it is done; otherwise what is held goes out, the
// console is put back, and the console's own handling ends the program.
BOOL WINAPI onConsoleEvent(DWORD event) {
  const int sig = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
  if (printUnderWay()) {
    holdBack(sig);
    for (;;) Sleep(INFINITE);  // the print's end ends the program
  }
  writeOutHeld();
  terminal().restore();
  return FALSE;
}

}  // namespace

void ignoreBrokenPipes() {}  // a write to a reader that has gone fails of itself

void endBySignal(int) {
  terminal().restore();
  ExitProcess(kEndedByControl);
}

void catchEndingSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void catchTerminalSignals() { catchEndingSignals(); }

}  // namespace console
