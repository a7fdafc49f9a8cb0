#pragma once

namespace console {

// Runs a program's body and gives its exit status. Output that could not
// be written turns a success into status 1, with one line on standard
// error naming the program and the error; none when the reader of a pipe
// has gone, as that reader chose to stop. SIGPIPE never ends a program.
int runProgram(const char* name, int (*body)());

// Ends the program at once with `status`, by the same way out.
[[noreturn]] void exitProgram(int status);

}  // namespace console
