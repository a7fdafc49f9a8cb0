/*
 * Reads one number into 16 bits, shows it in binary, then splits it and shows each byte. One
 * number variable and one digit buffer serve all three conversions, so each result is printed
 * before the next overwrites it.
 */
#include "unpacker.h"

#include "binstr/binstr.h"
#include "console/console.h"

void unpackCharacters(const uint16_t* packedInt, uint8_t* ch1, uint8_t* ch2) {
  *ch1 = static_cast<uint8_t>((*packedInt & 0xFF00u) >> 8);
  *ch2 = static_cast<uint8_t>(*packedInt & 0xFFu);
}

int runUnpacker() {
  uint16_t tmpInt = 0;  // what is shown when no number could be read
  uint8_t char1, char2;
  char binStr[kBinStrSize];

  clrscr();
  print("\n Enter the packed (unsiged) integer: ");
  console::scanf("%u", &tmpInt);

  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 16);
  print("\n\n\n Packed unsigned integer in binary      : %s", binStr);

  unpackCharacters(&tmpInt, &char1, &char2);

  // DecToBin takes a 16-bit number, so the byte is widened into tmpInt. This loses the packed
  // value, which is why both bytes are taken out first.
  tmpInt = char1;
  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 8);
  print("\n\n Unpacked first  character \"%c\" in binary: %s........  (Dec: %u)", char1, binStr,
        tmpInt);

  tmpInt = char2;
  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 8);
  print("\n\n Unpacked second character \"%c\" in binary: ........%s  (Dec: %u)", char2, binStr,
        tmpInt);
  return 0;
}
