// A learner's program that takes names the C library and POSIX have:
// console.h brings in none of them, so they are the program's own. Compiled
// only: a name with C linkage can still meet the C library's at link
// time.
#include "console/console.h"

#if MISUSE == 0  // accepted
void pause() {}
int16_t sleep = 1;
int16_t NSIG = 2;
int16_t signal(int16_t) { return 0; }
int16_t read = 3;
void printf() {}

int main() {
  pause();
  printf();
  print("%d %d %d %d\n", sleep, NSIG, signal(1), read);
  return getch();
}
#elif MISUSE == 1  // refused: not declared
int main() {
  int16_t n = 0;
  return scanf("%d", &n);  // the C library's is not declared here: console::scanf is the layer's
}
#endif
