/*
 * Joins the key source and the screen behind the global calls. Signal catching is set up before
 * either is touched, and a call that asks for keys holds a ReaderTurn until it has its answer.
 * getche goes through getch, so that turn has ended before the echo.
 */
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

int16_t keyWithin(int32_t ms) {
  console::catchProgramSignals();
  console::ReaderTurn turn;
  const int32_t most = 24 * 60 * 60 * 1000;  // a day: no deadline overflows
  return console::standardKeyWithin(ms < 0 ? 0 : ms > most ? most : ms) ? 1 : 0;
}

int16_t inputEnded() {
  console::catchProgramSignals();
  console::ReaderTurn turn;
  return console::standardInputEnded() ? 1 : 0;
}

int16_t getche() {
  int16_t code = getch();
  console::controllingScreen().echo(static_cast<uint8_t>(code));
  return code;
}
