// Each key's code, a line each, until the input ends: a loop that ends on
// no key of its own asks whether the input has ended.
#include "console/console.h"

int main() {
  while (!inputEnded()) print("%d\n", getch());
  return 0;
}
