// Compiled by the tests with each MISUSE number in turn; each case says
// whether the compiler must accept it or refuse it, and for what.
#include <cstdint>

#include "console/output/print.h"

void misuse() {
  [[maybe_unused]] int host = 1;
  [[maybe_unused]] long hostLong = 1;
#if MISUSE == 0  // accepted
  print("%d %u %ld %c %c %s %-10s\n", int16_t{1}, uint16_t{1}, int32_t{1}, int16_t{65}, 'A',
        "text", "text");
#elif MISUSE == 1  // refused: percentD_takes_int16_t
  print("%d", host);  // an int of the host is 32 bits
#elif MISUSE == 2  // refused: print takes texts
  print("%ld", hostLong);  // a long of the host is 64 bits
#elif MISUSE == 3  // refused: percentU_takes_uint16_t
  print("%u", int16_t{1});
#elif MISUSE == 4  // refused: percentD_takes_int16_t
  print("%d", uint16_t{1});
#elif MISUSE == 5  // refused: TooFewArguments
  print("%d %d", int16_t{1});
#elif MISUSE == 6  // refused: TooManyArguments
  print("%d", int16_t{1}, int16_t{2});
#elif MISUSE == 7  // refused: UnknownConversion
  print("%x", uint16_t{1});
#elif MISUSE == 8  // refused: percentS_takes_a_text
  print("%s", int16_t{1});
#elif MISUSE == 9  // refused: percentC_takes_a_char_int16_t_or_uint16_t
  print("%c", int32_t{65});
#elif MISUSE == 10  // refused: splitTheTextIntoTwoPrints
  const char c = 'A';  // 17 conversions, a piece each
  print("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c);
#elif MISUSE == 11  // accepted
  const char c = 'A';  // 16
  print("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c);
#elif MISUSE == 12  // accepted
  print("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");  // 17 line feeds are one piece
#elif MISUSE == 13  // refused: FieldWiderThan255
  print("%-256s", "text");
#elif MISUSE == 14  // refused: FieldWiderThan255
  print("%-65546s", "text");  // would wrap round to 10 in 16 bits
#elif MISUSE == 15  // accepted
  print("%-255s", "text");
#elif MISUSE == 16  // refused: ConversionLongerThan31Characters
  print("%-00000000000000000000000000010s", "text");  // 32 characters
#elif MISUSE == 17  // accepted
  print("[%-0000000000000000000000000010s]", "text");  // 31
#elif MISUSE == 18  // refused: percentD_takes_int16_t
  const int16_t x = 1;
  print("%d", x + 1);  // int16_t + 1 is an int of the host
#elif MISUSE == 19  // accepted
  const int16_t x = 1;
  print("%d", static_cast<int16_t>(x + 1));
#endif
}
