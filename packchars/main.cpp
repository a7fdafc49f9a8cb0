/*
 * Runs runPacker through the console runner, with standard input in key mode.
 */
#include "packer.h"
#include "console/program.h"

int main() { return console::runProgram("packchars", runPacker, console::InputMode::Keys); }
