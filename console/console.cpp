#include "console/console.h"

#include "console/input/reader_turn.h"
#include "console/keys/standard_keys.h"
#include "console/screen/screen.h"
#include "console/signals/ending_signals.h"

void clrscr() {
  console::catchProgramSignals();
  console::controllingScreen().clear();
}

int16_t getch() {
  console::catchProgramSignals();
  console::ReaderTurn turn;
  return console::nextStandardKey();
}

int16_t getche() {
  int16_t code = getch();
  console::controllingScreen().echo(static_cast<uint8_t>(code));
  return code;
}
