#include "console/program/program.h"

#include <cstdlib>

#include "console/output/standard_output.h"
#include "console/program/about.h"
#include "console/signals/ending_signals.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

const char* programName = "";

// The output's end puts the terminal back too, whether or not anything
// was printed.
int endProgram(int status) { return endStandardOutput(programName) ? 1 : status; }

}  // namespace

int runProgram(const Program& program, int argc, char** argv) {
  int answered = answerAbout(program, argc, argv);
  if (answered >= 0) return answered;
  programName = program.name;
  catchProgramSignals();
  standardOutput();  // what it holds is written out before an ending signal ends the program
  terminal().use(program.firstRead);
  return endProgram(program.body());
}

void exitProgram(int status) { std::exit(endProgram(status)); }

}  // namespace console
