// A program of one's own run by runProgram with no version given: its
// --version is its name alone.
#include "console/console.h"

int main(int argc, char** argv) {
  return console::runProgram({"hello", "Usage: hello\n", [] { return 0; }, console::InputMode::Keys},
                             argc, argv);
}
