#pragma once
#include "console/program/program.h"

namespace console {

// The two arguments every program answers before anything else, `--help`
// and `--version` as its only argument (program.h says what each
// writes), to standard output with plain line feeds. Gives the exit
// status then, or -1 for any other arguments, which the program ignores.
int answerAbout(const Program& program, int argc, char** argv);

}  // namespace console
