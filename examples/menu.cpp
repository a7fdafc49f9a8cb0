// A small menu: a key picks what to do with a number typed as a line,
// ESC ends.
#include "console/console.h"

int main() {
  for (;;) {
    clrscr();
    print("1. Square a number\n2. Double a number\nESC. End\n\nYour choice: ");
    int16_t choice = getche();
    if (choice == 27) return 0;
    if (choice != '1' && choice != '2') continue;
    print("\nA number: ");
    int16_t number = 0;
    if (console::scanf("%d", &number) != 1) return 0;
    int16_t result = static_cast<int16_t>(choice == '1' ? number * number : number * 2);
    print("That makes %d. Press a key.", result);
    if (getch() == 27) return 0;
  }
}
