#include "console/output/standard_output.h"

#include "console/signals/ending_signals.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

// Made before any code runs, so that a print from anywhere finds it.
constinit Output standard(kStandardOutput, Output::Buffering::AskTheTerminal);

}  // namespace

Output& standardOutput() {
  static bool heldForEnding = false;
  if (!heldForEnding) {
    heldForEnding = true;
    writeOutBeforeEnding([] { standard.flushFromSignal(); });
  }
  return standard;
}

}  // namespace console
