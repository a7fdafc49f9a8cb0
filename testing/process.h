#pragma once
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

struct Run {
  std::vector<std::string> argv;
  std::string input;
  std::vector<std::string> env;  // NAME=value, on top of the inherited ones
  // Starts the program in a session of its own, with no controlling
  // terminal, as a service or a script under setsid would.
  bool detach = true;
};

// Runs to the end (killing it after 30 s) with the input piped in.
RunResult run(const Run& how);

// Environment that freezes the clock of a program at `seconds`.
std::vector<std::string> frozenClock(long seconds);

}  // namespace suite
