// The time of day, redrawn each second until a key is pressed.
#include "console/console.h"

// Two digits, as a clock shows them.
void showTwoDigits(int16_t value) {
  print("%c%c", static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10));
}

int main() {
  for (;;) {
    const int32_t now = clockSeconds() % 86400;
    clrscr();
    print("The time (UTC): ");
    showTwoDigits(static_cast<int16_t>(now / 3600));
    print(":");
    showTwoDigits(static_cast<int16_t>(now / 60 % 60));
    print(":");
    showTwoDigits(static_cast<int16_t>(now % 60));
    print("\nA key ends it.\n");
    if (keyWithin(1000)) break;
  }
  getch();  // the key that ended it
  return 0;
}
