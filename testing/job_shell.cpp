/*
 * Types command lines into an interactive shell inside tmux and learns what came of them from
 * files and from /proc. The constructor waits for the prompt, so a line typed later finds the
 * shell ready. The free functions take a process number, such as the one job() returns, and the
 * two waits poll processState.
 */
#include "job_shell.h"

#include <sstream>
#include <vector>

#include "process.h"

namespace suite {
namespace {

// `exec` puts the interactive shell in the place of the one running this command, so the pane's
// process number, which job() asks for, is its own.
std::string commandOf(JobShell::Kind kind) {
  // The prompt is "$ " for both.
  return kind == JobShell::Kind::Bash
             ? "PS1='$ ' exec bash --norc --noprofile -i"
             : "PS1='$ ' exec zsh -f";
}

// The processes `parent` has started, as the kernel lists them.
std::vector<int> childrenOf(int parent) {
  std::istringstream in(readFile("/proc/" + std::to_string(parent) + "/task/" +
                                 std::to_string(parent) + "/children"));
  std::vector<int> pids;
  for (int pid; in >> pid;) pids.push_back(pid);
  return pids;
}

}  // namespace

JobShell::JobShell(Kind kind, int columns)
    : tmux_(commandOf(kind), {}, columns) {
  tmux_.waitForText("$");
}

void JobShell::type(const std::string& line) { tmux_.sendKeys({line, "Enter"}); }

std::string JobShell::settings() {
  std::string file = dir_.file("settings" + std::to_string(++records_));
  // The rename makes the file appear only once it is complete, and the counter keeps an earlier
  // call's answer from being taken for this one.
  type("stty -g > " + file + ".part; mv " + file + ".part " + file);
  return waitForFile(file) ? readFile(file) : "";
}

int JobShell::job() {
  int shell = std::stoi(tmux_.tmux({"display-message", "-p", "-t", "0", "#{pane_pid}"}));
  std::vector<int> jobs;
  waitUntil([&] { return !(jobs = childrenOf(shell)).empty(); });
  return jobs.empty() ? -1 : jobs[0];
}

char processState(int pid) {
  std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  // In "12 (a b) S 1" the last ')' is at 7 and the state at 9.
  std::size_t end = stat.rfind(')');  // the name may hold blanks
  if (end == std::string::npos || end + 2 >= stat.size()) return 0;
  char state = stat[end + 2];
  return state == 'Z' || state == 'X' ? 0 : state;
}

long timesRun(int pid) {
  std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
  long runs = 0;
  // Adds up the voluntary and the nonvoluntary switches, whose names both end this way.
  for (std::string line; std::getline(in, line);)
    if (line.find("ctxt_switches:") != std::string::npos)
      runs += std::stol(line.substr(line.find(':') + 1));
  return runs;
}

bool signalsPending(int pid) {
  std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
  // The thread's own mask and the process's shared one, in hexadecimal: a digit other than 0 is a
  // signal waiting.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if (line.find_first_not_of("0", line.find_first_not_of(" \t", 7)) != std::string::npos)
        return true;
  return false;
}

bool waitForState(int pid, char state) {
  return waitUntil([&] { return processState(pid) == state; });
}

bool waitUntilGone(int pid) {
  return waitUntil([&] { return processState(pid) == 0; });
}

}  // namespace suite
