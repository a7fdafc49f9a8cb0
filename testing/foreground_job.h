#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "pty.h"

namespace suite {

// A program run as the foreground job of a small job-control shell of our
// own, on a pseudo-terminal: the shell leads a session whose controlling
// terminal is the pseudo-terminal, starts the program in a process group
// of its own and gives that group the terminal's foreground, as an
// interactive shell does. Stops and continues go to the job's group, as
// a terminal's Ctrl+Z and a shell's `fg` send them.
class ForegroundJob {
 public:
  ForegroundJob(Pty& pty, const std::vector<std::string>& argv,
                const std::vector<std::string>& env);
  ~ForegroundJob();
  ForegroundJob(const ForegroundJob&) = delete;
  ForegroundJob& operator=(const ForegroundJob&) = delete;

  pid_t pid() const { return job_; }
  // A stop as from the keyboard (SIGTSTP to the job's group) and a
  // continue `apartUs` microseconds later, whether or not the stop has
  // come about by then.
  void stopThenContinue(int apartUs);
  // What the shell does at Ctrl+Z and then `fg`: the stop, waited for;
  // the terminal's foreground and the shell's settings taken back, then
  // the foreground handed to the job again and the job continued. False
  // when the job did not stop within 10 s.
  bool suspendThenBringBack();
  // The job's wait status once it has ended; none after 10 s (the job is
  // then killed).
  std::optional<int> end();

 private:
  char ask(char command);

  pid_t shell_ = -1;
  pid_t job_ = -1;
  int commands_ = -1, answers_ = -1;
  std::optional<int> status_;
};

}  // namespace suite
