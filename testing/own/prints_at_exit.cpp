// A program of one's own that prints at its very end: from an exit handler
// and from a static object's destructor, both set up before the layer's
// first call, so that they run after the layer has ended its output; and
// from an exit handler set up after it, which runs before.
#include <cstdlib>

#include "console/console.h"

namespace {

struct PrintsWhenDestroyed {
  ~PrintsWhenDestroyed() { print("from a destructor\n"); }
};
PrintsWhenDestroyed atTheEnd;

}  // namespace

int main() {
  std::atexit([] { print("from an exit handler\n"); });
  print("from main\n");
  std::atexit([] { print("from a later exit handler\n"); });
}
