#pragma once
#include <functional>
#include <string>
#include <vector>

namespace suite {

struct RunResult {
  std::string output;  // standard output, byte for byte
  std::string errors;  // standard error
  int status = -1;     // raw wait status
  int exitCode() const;
  bool exited() const;
};

enum class Stdout { Capture, DevNull, DevFull, Closed };

struct Run {
  std::vector<std::string> argv;
  std::string input;
  bool closeStdin = false;  // no standard input at all, rather than a pipe
  Stdout out = Stdout::Capture;
  // With Capture: the reader goes away after this many bytes.
  std::size_t readLimit = std::string::npos;
  std::vector<std::string> env;  // NAME=value, on top of the inherited ones
  // Starts the program in a session of its own, with no controlling
  // terminal, as a service or a script under setsid would.
  bool detach = true;
  int timeoutSeconds = 120;
  // Faults the program meets: a limit on its address space (RLIMIT_AS);
  // a standard input set non-blocking, with the input held back until
  // the program has been waiting for it this long.
  long addressSpaceKiB = 0;
  bool nonBlockingInput = false;
  int inputDelayMs = 0;
  // Sent once all the input is in and the program waits to read more;
  // the input stays open until then.
  int signalWhenWaiting = 0;
};

// Runs to the end (killing it after the timeout) with the input piped in.
RunResult run(const Run& how);

// The program at `path` with `input` piped in, or with no standard input
// at all.
RunResult runWithInput(const char* path, const std::string& input, bool closeStdin = false);

// The peak resident memory of the program in KiB, measured by GNU time so
// that the test's own memory, copied at the fork, does not count.
long peakKiB(Run how);

// Polls until `holds` is true; false after `seconds`.
bool waitUntil(const std::function<bool()>& holds, double seconds = 10);

// The wait status of `pid` once it has ended.
int statusOf(int pid);

// Whether `pid` is blocked reading descriptor `fd`, as its kernel stack
// shows it.
bool waitingToRead(int pid, int fd = 0);

// Notes a child started with `env` if that holds the clock library: in the
// file that SUITE_CLOCK_PIDS names, when it does, so that the test
// command can check at its end that no process of its own left the
// library's shared memory behind.
void noteClockProcess(int pid, const std::vector<std::string>& env);

// Environment that freezes the clock of a program at `seconds`.
std::vector<std::string> frozenClock(long seconds);

}  // namespace suite
