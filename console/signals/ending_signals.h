#pragma once
// What a signal that ends or stops the program does first; the host's
// folder, posix/ or windows/, holds how the host delivers them.

namespace console {

// Catches every signal that would end the program, except those ignored
// when it started (that choice is the parent's and is kept): it writes out
// what is held for the output (writeOutBeforeEnding) and puts the terminal
// back, then goes on as it would have, so the parent sees the same end.
// Idempotent.
void catchEndingSignals();
// As well, once the terminal is to change: faults, which put the terminal
// back only, and a stop and a continue, around which the terminal is put
// back and taken again. Idempotent.
void catchTerminalSignals();

// A write to a reader that has gone fails instead of ending the program
// (SIGPIPE ignored, where the host has it).
void ignoreBrokenPipes();

// What a program of the layer has from its first call on, whether
// runProgram runs it or a main of its own: broken pipes ignored, the
// ending signals caught, and the terminal's signals once the terminal is
// first taken. Idempotent.
void catchProgramSignals();

// What an ending signal writes out first, unless a print is under way
// (print_guard.h). Called from a handler, so async-signal-safe.
void writeOutBeforeEnding(void (*writeOut)());
// Writes that out, if anything was given; the hosts' handlers call it.
void writeOutHeld();

// Ends the program by `sig` the way the signal would have: the terminal
// put back, then the signal's earlier action. Async-signal-safe.
void endBySignal(int sig);

}  // namespace console
