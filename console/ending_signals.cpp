#include "ending_signals.h"

#include <cerrno>

#include "output.h"
#include "terminal.h"

namespace console {
namespace {

// Every signal whose default action ends the process, but SIGKILL, which
// cannot be caught. The real-time signals are added at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO, SIGSYS,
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

// What each signal did before, so it can be handed on. Written before the
// signal's handler is installed.
struct sigaction previous[NSIG];


bool isCrash(int sig) {
  for (int crash : kCrashSignals)
    if (sig == crash) return true;
  return false;
}

void onEndingSignal(int sig) {
  int savedErrno = errno;
  Output* out = standardOutputIfMade();
  if (!isCrash(sig) && out && !out->flushFromSignal()) {
    heldBack = sig;  // the print under way delivers it when it is done
  } else {
    endBySignal(sig);  // in a handler, delivered once it returns
  }
  errno = savedErrno;
}

void onStop(int) {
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
  terminal().resume();
  errno = savedErrno;
}

void onContinue(int) {
  int savedErrno = errno;
  terminal().resume();
  errno = savedErrno;
}

// Runs with every other signal blocked: one handler at a time.
struct sigaction actionOf(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  return action;
}

// Signals are installed with all of them blocked, so that none is handled
// before its previous action is known.
class AllSignalsBlocked {
 public:
  explicit AllSignalsBlocked(const sigset_t& all) { sigprocmask(SIG_BLOCK, &all, &before_); }
  ~AllSignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  AllSignalsBlocked(const AllSignalsBlocked&) = delete;
  AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

// Catches `sig` unless it is ignored, as a job started in the background
// has SIGINT and SIGQUIT ignored: that choice is the parent's and is kept.
// One call both installs and learns what was there; an ignored signal is
// set back at once, and one that arrived meanwhile, still pending, is
// discarded with it.
void catchSignal(int sig, const struct sigaction& action) {
  if (sigaction(sig, &action, &previous[sig]) == 0 && previous[sig].sa_handler == SIG_IGN)
    sigaction(sig, &previous[sig], nullptr);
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
  AllSignalsBlocked blocked(ending.sa_mask);
  for (int sig : kEndingSignals)
    if (!isCrash(sig)) catchSignal(sig, ending);
  for (int sig = kFirstRealTime; sig <= kLastRealTime; ++sig) catchSignal(sig, ending);
}

void catchTerminalSignals() {
  catchEndingSignals();
  static bool caught = false;
  if (caught) return;
  caught = true;
  const struct sigaction ending = actionOf(onEndingSignal);
  AllSignalsBlocked blocked(ending.sa_mask);
  for (int sig : kCrashSignals) catchSignal(sig, ending);
  catchSignal(SIGTSTP, actionOf(onStop));
  catchSignal(SIGCONT, actionOf(onContinue));
}

}  // namespace console
