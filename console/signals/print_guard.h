#pragma once
#include <signal.h>

#include <atomic>

namespace console {

// A print under way is never cut in two by a signal that ends the
// program: the handler holds the signal back until the print is done, and
// the printer then ends the program by it.
namespace guard {
inline volatile sig_atomic_t printing = 0;
inline volatile sig_atomic_t heldBack = 0;
}  // namespace guard

inline void beginGuardedPrint() {
  guard::printing = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// The print is done: the signal held back meanwhile, 0 for none.
inline int endGuardedPrint() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  guard::printing = 0;
  int sig = guard::heldBack;
  guard::heldBack = 0;
  return sig;
}

// The signal held back by the print under way, 0 for none.
inline int heldBackSignal() { return guard::heldBack; }

// For the handlers. Async-signal-safe.
inline bool printUnderWay() { return guard::printing != 0; }
inline void holdBack(int sig) { guard::heldBack = sig; }

}  // namespace console
