#pragma once
#include <string>

#include "files.h"
#include "tmux.h"

namespace suite {

// An interactive shell with job control inside tmux, as a user has it:
// bash without its start-up files, or zsh without its own (`zsh -f`). The
// shell keeps no history file.
class JobShell {
 public:
  enum class Kind { Bash, Zsh };
  explicit JobShell(Kind kind, int columns = 80);

  static const char* nameOf(Kind kind) { return kind == Kind::Bash ? "bash" : "zsh"; }
  Tmux& tmux() { return tmux_; }
  // Types `line` and Enter at the prompt.
  void type(const std::string& line);
  // The terminal's settings as `stty -g` shows them from the prompt; ""
  // when the shell did not answer within 10 s.
  std::string settings();
  // The job the shell has started, once there is one; -1 after 10 s.
  int job();

 private:
  TempDir dir_;
  Tmux tmux_;
  int records_ = 0;
};

// The state letter of process `pid` (R, S, T for stopped, ...); 0 once it
// has gone.
char processState(int pid);
// How often `pid` has been taken off a processor: it grows whenever the
// process has run, and a stopped process does not run.
long timesRun(int pid);
// Whether a signal sent to `pid` has not been taken yet.
bool signalsPending(int pid);
// Waits until `pid` is in `state`; false after 10 s.
bool waitForState(int pid, char state);
// Waits until `pid` has gone; false after 10 s.
bool waitUntilGone(int pid);

}  // namespace suite
