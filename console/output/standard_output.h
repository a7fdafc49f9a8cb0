#pragma once
#include "console/output/output.h"

namespace console {

// Standard output, unbuffered when it is the terminal. What it holds goes
// out at exit, and before an end by a signal that the layer catches.
Output& standardOutput();

// The end of standard output, once for a program, by runProgram's end or
// else at exit: what is held goes out, the terminal is put back, and a
// write that failed is reported as "NAME: write error: REASON" on standard
// error, but for a pipe whose reader has gone, which chose to stop. True
// when a write failed: the program's status is then 1. Later calls do
// nothing and give false.
bool endStandardOutput(const char* name);

// Writes "NAME: write error: REASON" as one line to standard error. Needs
// no memory that may be lacking: a reason too long is cut short.
void reportWriteError(const char* name, int error);

}  // namespace console
