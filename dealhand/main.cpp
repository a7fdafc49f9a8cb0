/*
 * Hands the command line and dealhandProgram to console::runProgram, whose result becomes the exit
 * status.
 */
#include "program.h"

int main(int argc, char** argv) { return console::runProgram(dealhandProgram, argc, argv); }
