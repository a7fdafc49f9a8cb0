/*
 * Admits one reader at a time through a single flag, so a thread already holding a turn must not
 * take another: it would wait for ever.
 */
#include "console/input/reader_turn.h"

#include <atomic>

namespace console {
namespace {

constinit std::atomic_flag reading;

}  // namespace

ReaderTurn::ReaderTurn() {
  while (reading.test_and_set(std::memory_order_acquire)) pauseBriefly();
}

ReaderTurn::~ReaderTurn() { reading.clear(std::memory_order_release); }

}  // namespace console
