// Compiled by the tests with each MISUSE number in turn: every one of them
// must be refused by the compiler; MISUSE 0 must compile.
#include <cstdint>

#include "console/print.h"

void misuse() {
  [[maybe_unused]] int host = 1;
  [[maybe_unused]] long hostLong = 1;
#if MISUSE == 0
  print("%d %u %ld %c %c %s %-10s\n", int16_t{1}, uint16_t{1}, int32_t{1}, int16_t{65}, 'A',
        "text", "text");
#elif MISUSE == 1
  print("%d", host);  // an int of the host is 32 bits
#elif MISUSE == 2
  print("%ld", hostLong);  // a long of the host is 64 bits
#elif MISUSE == 3
  print("%u", int16_t{1});
#elif MISUSE == 4
  print("%d", uint16_t{1});
#elif MISUSE == 5
  print("%d %d", int16_t{1});
#elif MISUSE == 6
  print("%d", int16_t{1}, int16_t{2});
#elif MISUSE == 7
  print("%x", uint16_t{1});
#elif MISUSE == 8
  print("%s", int16_t{1});
#elif MISUSE == 9
  print("%c", int32_t{65});
#endif
}
