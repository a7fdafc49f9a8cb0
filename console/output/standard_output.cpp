#include "console/output/standard_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/output/program_name.h"
#include "console/signals/ending_signals.h"
#include "console/terminal/terminal.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

// Made before any code runs, so that a print from anywhere finds it, and
// never destroyed, so that one from a static object's destructor or an
// exit handler that runs after the output's end finds it too.
union NeverDestroyed {
  constexpr NeverDestroyed() : output(kStandardOutput, Output::Buffering::AskTheTerminal) {}
  ~NeverDestroyed() {}
  Output output;
};
constinit NeverDestroyed held;
constinit Output& standard = held.output;

}  // namespace

Output& standardOutput() {
  static bool heldForEnding = false;
  if (!heldForEnding) {
    heldForEnding = true;
    writeOutBeforeEnding([] { standard.flushFromSignal(); });
    // A program of its own ends at exit: a failed write makes its status 1.
    std::atexit([] {
      if (endStandardOutput(startedName())) std::_Exit(1);
    });
  }
  return standard;
}

bool endStandardOutput(const char* name) {
  static bool ended = false;
  if (ended) return false;
  ended = true;
  standard.flush();
  // What is printed after the end, from an exit handler or a destructor
  // that runs later, goes out as it is printed.
  standard.writeThrough();
  terminal().holdWindowAtEnd();
  terminal().restore();
  if (standard.everFailed() && standard.error() != EPIPE) reportWriteError(name, standard.error());
  return standard.everFailed();
}

void reportWriteError(const char* name, int error) {
  char line[256];
  std::size_t length = 0;
  for (const char* part : {name, ": write error: ", static_cast<const char*>(std::strerror(error))})
    for (; *part && length < sizeof line - 1; ++part) line[length++] = *part;
  line[length++] = '\n';
  writeAll(kStandardError, {line, length});
}

}  // namespace console
