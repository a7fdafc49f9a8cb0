/*
 * Runs four rounds over one shared cell: enter prompts, scans through the view it is given and
 * prints the short readings, then the caller prints the long ones. The cell is not cleared between
 * rounds, so an entry that stores nothing, as at end of input, shows the earlier value again.
 */
#include "views.h"

#include <type_traits>

#include "console/console.h"
#include "integer.h"

namespace {

void printShortText(integer& variables) {
  print("\n as char: %c \n as short integer: %hd", variables.c().get(), variables.s().get());
}

void printLongText(integer& variables) {
  print("\n as integer: %d \n as long integer: %ld", variables.i().get(), variables.l().get());
}

// Prompts, reads one entry into the cell through `view`, and shows the
// short readings.
template <class T>
void enter(integer& variables, console::Format<> prompt,
           console::ScanFormat<std::type_identity_t<T>> format, console::LittleEndian<T> view) {
  print(prompt);
  console::scanf(format, view);
  printShortText(variables);
}

}  // namespace

int runTypeViews() {
  integer variables;

  enter(variables, "\n\nEnter a char : ", "%c", variables.c());
  printLongText(variables);

  enter(variables, "\n\nEnter a short integer : ", "%hd", variables.s());
  printLongText(variables);

  enter(variables, "\n\nEnter an integer : ", "%d", variables.i());
  printLongText(variables);

  enter(variables, "\n\nEnter a long integer : ", "%ld", variables.l());
  // The readings of printLongText, written out here because the last round also ends the line.
  print("\n as integer: %d \n as long integer: %ld \n\n", variables.i().get(), variables.l().get());
  return 0;
}
