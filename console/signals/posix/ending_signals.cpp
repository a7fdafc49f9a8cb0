#include "console/signals/ending_signals.h"

#include <signal.h>

#include <cerrno>

#include "console/signals/print_guard.h"
#include "console/terminal/terminal.h"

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

bool isCrash(int sig) {
  for (int crash : kCrashSignals)
    if (sig == crash) return true;
  return false;
}

void onEndingSignal(int sig) {
  int savedErrno = errno;
  if (isCrash(sig)) {
    endBySignal(sig);  // in a handler, delivered once it returns
  } else if (printUnderWay()) {
    holdBack(sig);  // the print under way delivers it when it is done
  } else {
    writeOutHeld();
    endBySignal(sig);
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
  // A stop that comes now waits until this one is done.
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  terminal().continued();
  errno = savedErrno;
}

// The read under way is cut short, and takes the terminal again. The
// errno of the code it interrupted is kept: that code may be about to
// read it.
void onContinue(int) {
  int savedErrno = errno;
  terminal().continued();
  errno = savedErrno;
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
// Called with every signal blocked, so none lands between the two steps.
void catchSignal(int sig, const struct sigaction& action) {
  if (sigaction(sig, &action, &previous[sig]) == 0 && previous[sig].sa_handler == SIG_IGN)
    sigaction(sig, &previous[sig], nullptr);
}

// Runs `install` with every signal blocked; one that arrives meanwhile is
// delivered afterwards, to whichever action is then in place.
void withSignalsBlocked(void (*install)()) {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  install();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

void ignoreBrokenPipes() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
}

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
}

void catchEndingSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  withSignalsBlocked([] {
    const struct sigaction ending = actionOf(onEndingSignal);
    for (int sig : kQuitSignals) catchSignal(sig, ending);
    for (int sig = kFirstRealTime; sig <= kLastRealTime; ++sig) catchSignal(sig, ending);
  });
}

void catchTerminalSignals() {
  catchEndingSignals();
  static bool caught = false;
  if (caught) return;
  caught = true;
  withSignalsBlocked([] {
    const struct sigaction ending = actionOf(onEndingSignal);
    for (int sig : kCrashSignals) catchSignal(sig, ending);
    catchSignal(SIGTSTP, actionOf(onStop));
    catchSignal(SIGCONT, actionOf(onContinue));
  });
}

}  // namespace console
