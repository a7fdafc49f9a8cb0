#include "ending_signals.h"

#include <cerrno>

#include "output.h"
#include "terminal.h"

namespace console {
namespace {

// Every signal whose default action ends the process but a fault, and
// but SIGKILL, which cannot be caught. The real-time signals are added at
// run time.
constexpr int kQuitSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM,
    SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Faults: the program cannot be trusted to write anything more.
constexpr int kCrashSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// The real-time signals, all of the kernel's: those the C library keeps
// for itself refuse a handler and are passed over.
#ifdef __SIGRTMIN
constexpr int kFirstRealTime = __SIGRTMIN, kLastRealTime = __SIGRTMAX;
#else
const int kFirstRealTime = SIGRTMIN, kLastRealTime = SIGRTMAX;
#endif

// What each signal did before, so it can be handed on.
struct sigaction previous[NSIG];

// One call of sigaction both installs a handler and tells what was there
// before, but the handler is in place a moment before `previous` is
// filled in. A signal that lands in that moment is only noted, and taken
// once it is known whether the parent had it ignored.
volatile sig_atomic_t installing = 0;
volatile sig_atomic_t arrivedWhileInstalling = 0;

// Whether a handler is to act on `sig`: not while it is being installed,
// and not when it was ignored at the start (it is set back to ignored at
// once, and one that lands before that is dropped as it would have been).
bool takes(int sig) {
  if (sig == installing) {
    arrivedWhileInstalling = 1;
    return false;
  }
  return previous[sig].sa_handler != SIG_IGN;
}

bool isCrash(int sig) {
  for (int crash : kCrashSignals)
    if (sig == crash) return true;
  return false;
}

void onEndingSignal(int sig) {
  if (!takes(sig)) return;
  int savedErrno = errno;
  Output* out = standardOutputIfMade();
  if (!isCrash(sig) && out && !out->flushFromSignal()) {
    heldBack = sig;  // the print under way delivers it when it is done
  } else {
    endBySignal(sig);  // in a handler, delivered once it returns
  }
  errno = savedErrno;
}

void onStop(int sig) {
  if (!takes(sig)) return;
  int savedErrno = errno;
  terminal().suspend();
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stopped here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  terminal().continued();
  errno = savedErrno;
}

// The read under way is cut short, and takes the terminal again.
void onContinue(int sig) {
  if (takes(sig)) terminal().continued();
}

// Runs with every other signal blocked: one handler at a time.
struct sigaction actionOf(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  return action;
}

// Catches `sig` unless it is ignored, as a job started in the background
// has SIGINT and SIGQUIT ignored: that choice is the parent's and is kept.
[[gnu::always_inline]] inline void catchSignal(int sig, const struct sigaction& action) {
  installing = sig;
  bool installed = sigaction(sig, &action, &previous[sig]) == 0;
  installing = 0;
  if (installed && previous[sig].sa_handler == SIG_IGN) {
    sigaction(sig, &previous[sig], nullptr);
  } else if (installed && arrivedWhileInstalling) {
    raise(sig);  // now it can be handled
  }
  arrivedWhileInstalling = 0;
}

}  // namespace

volatile sig_atomic_t heldBack = 0;

void endBySignal(int sig) {
  terminal().restore();
  // Hand the signal on to whoever had it before (most often the default
  // action, ending the program).
  sigaction(sig, &previous[sig], nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  heldBack = 0;  // an earlier action that returns lets the program go on
}

void catchEndingSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  const struct sigaction ending = actionOf(onEndingSignal);
  for (int sig : kQuitSignals) catchSignal(sig, ending);
  for (int sig = kFirstRealTime; sig <= kLastRealTime; ++sig) catchSignal(sig, ending);
}

void catchTerminalSignals() {
  catchEndingSignals();
  static bool caught = false;
  if (caught) return;
  caught = true;
  const struct sigaction ending = actionOf(onEndingSignal);
  for (int sig : kCrashSignals) catchSignal(sig, ending);
  catchSignal(SIGTSTP, actionOf(onStop));
  catchSignal(SIGCONT, actionOf(onContinue));
}

}  // namespace console
