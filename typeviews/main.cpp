/*
 * Hands runTypeViews to the console layer, with input by lines.
 */
#include "views.h"
#include "console/program.h"

int main() { return console::runProgram("typeviews", runTypeViews, console::InputMode::Lines); }
