#include "binstr.h"

#include <cstring>

#include "buffer.h"
#include "console/console.h"

namespace {

void reverse(char* text) {
  for (std::size_t i = 0, j = std::strlen(text); i + 1 < j; ++i, --j) {
    char c = text[i];
    text[i] = text[j - 1];
    text[j - 1] = c;
  }
}

}  // namespace

void DecToBin(const uint16_t* decValue, char* tmpStr) {
  uint16_t number = *decValue;
  int16_t indx = 0;
  while (number >= 2) {
    tmpStr[indx++] = static_cast<char>('0' + (number & 1));
    number = static_cast<uint16_t>(number / 2);
  }
  tmpStr[indx] = static_cast<char>('0' + number);
  tmpStr[indx + 1] = '\0';
  reverse(tmpStr);
}

void leadingZero(char* targetStr, int16_t strSize) {
  // No buffer is as short as a negative width: such a string is left alone.
  if (strSize < 0) return;
  std::size_t length = std::strlen(targetStr);
  std::size_t width = static_cast<std::size_t>(strSize);
  if (length >= width) return;
  char* padded = allocateBuffer(width + 1);
  if (padded == nullptr) {
    print("Not enough memory to allocate buffer\n");
    // The program's own way out: held output is written and the terminal
    // put back.
    console::exitProgram(1);
  }
  std::memset(padded, '0', width - length);
  std::memcpy(padded + (width - length), targetStr, length + 1);
  std::memcpy(targetStr, padded, width + 1);
  releaseBuffer(padded);
}
