#pragma once
// The console layer the programs talk through. Its calls are global, by
// the names the programs call them (clrscr, getch, getche, keyWithin,
// inputEnded, print, clockSeconds, seedRandom, drawRandom), but where the
// C library has the
// name already: the formatted read is console::scanf. The rest of the
// layer is in namespace console.
#if __cplusplus < 202002L
#error "the console layer needs C++20: compile with -std=c++20 (g++ 12 defaults to gnu++17)"
#else
#include <cstdint>

#include "console/clock/clock.h"
#include "console/output/print.h"
#include "console/program/program.h"
#include "console/random/random.h"
#include "console/input/scan.h"

// Blanks the screen and puts the cursor top-left.
void clrscr();
// Waits for one key and gives its code 0..255, without echo. A cursor or
// function key gives 0, then its scan code on the next call.
int16_t getch();
// As getch, then shows the key on the screen at the cursor.
int16_t getche();
// Whether a key comes within `ms` milliseconds: 1 when one has, and getch
// then gives it at once; 0 when none came. 0 ms asks whether one is
// waiting. 1 too once the input has ended, as getch then gives 27 at once.
int16_t keyWithin(int32_t ms);
// 1 once the input has ended (a pipe or a file read to its end, a
// terminal hung up) with no key left: every getch gives 27 from then on.
// 0 when a key is there for getch. Waits, as getch does, until one or the
// end is: a loop that does something meanwhile waits with keyWithin.
int16_t inputEnded();

#endif  // C++20
