// The code of each key pressed, until ESC: a key without a character
// gives 0 and then its scan code (F1: 0 then 59).
#include "console/console.h"

int main() {
  clrscr();
  print("Press keys; ESC ends.\n");
  for (int16_t code; (code = getch()) != 27;) {
    if (code == 0)
      print("0 then %d\n", getch());
    else
      print("%d\n", code);
  }
  return 0;
}
