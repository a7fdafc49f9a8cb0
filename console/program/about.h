#pragma once

namespace console {

// The two arguments every program answers before anything else: with
// `--help` as its only argument it writes `usage`, with `--version` its
// name, the suite's version and the licence, both to standard output with
// plain line feeds. Gives the exit status then, or -1 for any other
// arguments, which the program ignores.
int answerAbout(const char* name, const char* usage, int argc, char** argv);

}  // namespace console
