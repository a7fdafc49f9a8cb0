#pragma once
#include "console/terminal/input_mode.h"

namespace console {

// Runs a program's body and gives its exit status; `--help` or
// `--version` alone is answered instead (see about.h). The terminal is in the
// mode of the program's first read (`firstRead`) from the start, so what
// is typed before that read arrives as it will be read. Output that could
// not be written turns a success into status 1, with one line on standard
// error naming the program and the error; none when the reader of a pipe
// has gone, as that reader chose to stop. SIGPIPE never ends a program;
// every other signal that ends it first writes out what is held and puts
// the terminal back.
//
// `--help` alone writes `usage`; `--version` alone writes the name, then a
// blank and `version` when there is one, then `licence` on lines of its
// own when there is one: `--version` of a program that gives neither is
// its name alone.
struct Program {
  const char* name;
  const char* usage;  // what --help shows
  int (*body)();
  InputMode firstRead;
  const char* version = nullptr;  // "1.2", say
  const char* licence = nullptr;  // a copyright line, a licence line
};
int runProgram(const Program& program, int argc, char** argv);

// Ends the program at once with `status`, by the same way out.
[[noreturn]] void exitProgram(int status);

}  // namespace console
