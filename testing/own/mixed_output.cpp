// The layer's print and the C library's printf and std::cout in one
// program, each written out before the program turns to another, as
// cards-console(7) says: on a pipe the lines keep their order.
#include <cstdio>
#include <iostream>

#include "console/console.h"

int main() {
  print("1 print\n");
  console::standardOutput().flush();
  std::printf("2 printf\n");
  std::fflush(stdout);
  print("3 print\n");
  console::standardOutput().flush();
  std::cout << "4 cout\n";
  std::cout.flush();
  print("5 print\n");
  return 0;
}
