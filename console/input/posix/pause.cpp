/*
 * Sleeps one millisecond with nanosleep; a signal may end it sooner, and ReaderTurn's loop then
 * just tries again.
 */
#include <time.h>

#include "console/input/reader_turn.h"

namespace console {

void pauseBriefly() {
  const timespec millisecond{0, 1000000};
  ::nanosleep(&millisecond, nullptr);
}

}  // namespace console
