// A program of one's own whose two threads read keys at once, each until
// the input ends; prints how many keys the two read together.
#include <atomic>
#include <thread>

#include "console/console.h"

int main() {
  std::atomic<long> keys{0};
  auto reader = [&keys] {
    while (getch() != 27) ++keys;
  };
  std::thread first(reader), second(reader);
  first.join();
  second.join();
  print("%ld keys\n", static_cast<int32_t>(keys.load()));
}
