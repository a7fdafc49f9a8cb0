#include "views.h"

#include "console/console.h"
#include "integer.h"

namespace {

void printShortText(integer& variables) {
  print("\n as char: %c \n as short integer: %hd", variables.c().get(), variables.s().get());
}

void printLongText(integer& variables) {
  print("\n as integer: %d \n as long integer: %ld", variables.i().get(), variables.l().get());
}

}  // namespace

int runTypeViews() {
  integer variables;

  print("\n\nEnter a char : ");
  console::scanf("%c", variables.c());
  printShortText(variables);
  printLongText(variables);

  print("\n\nEnter a short integer : ");
  console::scanf("%hd", variables.s());
  printShortText(variables);
  printLongText(variables);

  print("\n\nEnter an integer : ");
  console::scanf("%d", variables.i());
  printShortText(variables);
  printLongText(variables);

  print("\n\nEnter a long integer : ");
  console::scanf("%ld", variables.l());
  printShortText(variables);
  print("\n as integer: %d \n as long integer: %ld \n\n", variables.i().get(), variables.l().get());
  return 0;
}
