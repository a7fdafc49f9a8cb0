#include "console/console.h"

#include "console/keys/keyboard.h"
#include "console/screen/screen.h"

void clrscr() { console::controllingScreen().clear(); }

int16_t getch() { return console::standardKeyboard().next(); }

int16_t getche() {
  int16_t code = getch();
  console::controllingScreen().echo(static_cast<uint8_t>(code));
  return code;
}
