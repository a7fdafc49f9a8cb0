// Key reads and line reads in one program: a key, a number typed as a
// line, another key, then keys until ESC. Run by runProgram, so that it
// answers --help and --version and names itself in its messages.
#include "console/console.h"

namespace {

int mixedReads() {
  print("Press a key: ");
  int16_t first = getche();
  print("\nType a number and Enter: ");
  int16_t number = 0;
  console::scanf("%d", &number);
  print("Press another key: ");
  int16_t second = getche();
  print("\nPress ESC to end.");
  while (getch() != 27) {
  }
  print("\nkey %d, number %d, key %d\n", first, number, second);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const console::Program program{
      .name = "mixed_reads",
      .usage = "Usage: mixed_reads\nA key, a number, a key, then ESC.\n",
      .body = mixedReads,
      .firstRead = console::InputMode::Keys,
      .version = "1.0",
      .licence = "Written as an example, free to copy.",
  };
  return console::runProgram(program, argc, argv);
}
