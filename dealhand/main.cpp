#include "dealer.h"
#include "console/program.h"

int main() { return console::runProgram("dealhand", runDealer, console::InputMode::Keys); }
