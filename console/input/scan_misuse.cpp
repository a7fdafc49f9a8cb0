// Compiled by the tests with each MISUSE number in turn; each case says
// whether the compiler must accept it or refuse it, and for what.
#include <cstdint>

#include "console/input/scan.h"

void misuse() {
  [[maybe_unused]] int16_t s = 0;
  [[maybe_unused]] uint16_t u = 0;
  [[maybe_unused]] int32_t l = 0;
  [[maybe_unused]] int host = 0;
  [[maybe_unused]] char c = 0;
  [[maybe_unused]] uint8_t cell[4] = {};
#if MISUSE == 0  // accepted
  console::scanf("%c", &c);
  console::scanf("%hd", &s);
  console::scanf("%d", &s);
  console::scanf("%u", &u);
  console::scanf("%ld", &l);
  console::scanf("%ld", console::LittleEndian<int32_t>(cell));
#elif MISUSE == 1  // refused: WrongWidth
  console::scanf("%d", &host);  // 4 bytes of the host for a 2-byte store
#elif MISUSE == 2  // refused: WrongWidth
  console::scanf("%ld", &s);  // a 4-byte store into 2 bytes
#elif MISUSE == 3  // refused: WrongWidth
  console::scanf("%c", &s);
#elif MISUSE == 4  // refused: WrongWidth
  console::scanf("%d", console::LittleEndian<int32_t>(cell));
#elif MISUSE == 5  // refused: NotOneOfTheFive
  console::scanf("%x", &u);
#elif MISUSE == 6  // refused: NotOneOfTheFive
  console::scanf("%d%d", &s);
#endif
}
