/*
 * Hands runUnpacker to the console runner, with input read by lines.
 */
#include "unpacker.h"
#include "console/program.h"

int main() { return console::runProgram("unpackchars", runUnpacker, console::InputMode::Lines); }
