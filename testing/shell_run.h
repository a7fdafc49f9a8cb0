#pragma once
#include <string>
#include <vector>

#include "files.h"
#include "tmux.h"

namespace suite {

// A program run from a shell inside tmux, as a user runs it: the shell
// records the terminal's settings just before and just after it, then its
// exit status. Each record is written under a temporary name and renamed
// into place, so a record that exists is complete.
class ShellRun {
 public:
  // `command`: the program's line as the shell reads it, redirections and
  // all; `first`: shell commands to run before the settings are recorded.
  explicit ShellRun(const std::string& command, const std::vector<std::string>& env = {},
                    const std::string& first = "");

  Tmux& tmux() { return tmux_; }
  // Waits until the program has ended; false after `seconds`.
  bool ended(double seconds = 10);
  // The exit status as the shell printed it, "0\n"; "" before the end.
  std::string status() const { return readFile(dir_.file("status")); }
  bool settingsAsFound() const;
  // A file in the run's own folder, for the program's redirections.
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;
  Tmux tmux_;
};

}  // namespace suite
