#include "shell_run.h"

namespace suite {
namespace {

// "cmd > path" made safe to read: written aside, then renamed into place.
std::string record(const std::string& command, const std::string& path) {
  return command + " > " + path + ".part; mv " + path + ".part " + path;
}

std::string launchLine(const TempDir& dir, const std::string& command, const std::string& first) {
  std::string line = first.empty() ? "" : first + "; ";
  return line + record("stty -g", dir.file("before")) + "; " + command + "; status=$?; " +
         record("stty -g", dir.file("after")) + "; " + record("echo $status", dir.file("status")) +
         "; exec sleep 60";
}

// The environment is the program's alone, given on its line: a library
// preloaded into the shell as well would stay loaded in what the shell
// execs at the end, and be ended with the session.
std::string withEnvironment(const std::vector<std::string>& env, const std::string& command) {
  if (env.empty()) return command;
  std::string line = "env";
  for (const std::string& variable : env) line += " '" + variable + "'";
  return line + " " + command;
}

}  // namespace

ShellRun::ShellRun(const std::string& command, const std::vector<std::string>& env,
                   const std::string& first)
    : tmux_(launchLine(dir_, withEnvironment(env, command), first)) {}

bool ShellRun::ended(double seconds) { return waitForFile(dir_.file("status"), seconds); }

bool ShellRun::settingsAsFound() const {
  std::string before = readFile(dir_.file("before"));
  return !before.empty() && before == readFile(dir_.file("after"));
}

}  // namespace suite
