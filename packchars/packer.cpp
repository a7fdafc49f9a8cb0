/*
 * Clears the screen, reads two keys with echo, then shows each code and the packed number in
 * binary and decimal. The three values take turns in one tmpInt and one binStr, so each must be
 * printed before the next is converted.
 */
#include "packer.h"

#include "binstr/binstr.h"
#include "console/console.h"

uint16_t packCharacters(const uint8_t* ch1, const uint8_t* ch2) {
  // The shift is done in int, so no high bit is lost: 65 << 8 is 16640, and 66 makes it 16706.
  return static_cast<uint16_t>(*ch1 << 8 | *ch2);
}

int runPacker() {
  uint8_t char1, char2;
  char binStr[kBinStrSize];
  uint16_t tmpInt;

  clrscr();
  print("\n Enter 1. character to be packed: ");
  char1 = static_cast<uint8_t>(getche());
  print("\n Enter 2. character to be packed: ");
  char2 = static_cast<uint8_t>(getche());

  tmpInt = char1;
  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 8);
  print("\n\n\n First character in binary : %s........    (Dec: %u)", binStr, tmpInt);

  tmpInt = char2;
  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 8);
  print("\n\n Second character in binary: ........%s    (Dec: %u)", binStr, tmpInt);

  tmpInt = packCharacters(&char1, &char2);
  DecToBin(&tmpInt, binStr);
  leadingZero(binStr, 16);
  print("\n\n Packed integer in binary  : %s    (Dec: %u)\n\n\n", binStr, tmpInt);
  return 0;
}
