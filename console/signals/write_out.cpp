/*
 * Holds one callback, replaced by each registration and read just once per call, so the pointer
 * tested is the one called.
 */
#include "console/signals/ending_signals.h"

namespace console {
namespace {

void (*volatile writeOutFirst)() = nullptr;

}  // namespace

void writeOutBeforeEnding(void (*writeOut)()) { writeOutFirst = writeOut; }

void writeOutHeld() {
  if (void (*writeOut)() = writeOutFirst) writeOut();
}

}  // namespace console
