/*
 * Runs a program with its standard streams on pipes and collects its output and wait status, with
 * helpers that look at processes from outside. run() prepares the arguments, forks, and then feeds
 * input and drains both outputs in one poll loop, so that neither output can fill up unread while
 * the other is waited for. A descriptor set to -1 marks a stream that is finished, and the loop
 * ends when both outputs are. The child is reaped only after that, and then its clock state is
 * removed.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace suite {

int RunResult::exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
bool RunResult::exited() const { return WIFEXITED(status); }

namespace {

// Everything the child needs is made before the fork, so the child only
// calls what is safe between fork and exec.
struct Exec {
  // The pointers below lead into these strings and into how.argv, so both must outlive the exec,
  // and no string may be added here once the pointers are taken.
  std::vector<std::string> envStrings;
  std::vector<char*> argv, envp;
  explicit Exec(const Run& how) {
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), how.env.begin(), how.env.end());
    for (const std::string& a : how.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A later NAME=value wins over an inherited one.
    for (auto e = envStrings.rbegin(); e != envStrings.rend(); ++e) {
      // With TERM=xterm inherited and TERM=dumb in how.env, the backward walk keeps dumb first and
      // then drops xterm. The "=" in the comparison stops TERM from matching TERMINFO.
      std::string name = e->substr(0, e->find('='));
      bool shadowed = false;
      for (char* kept : envp) shadowed = shadowed || std::string(kept).rfind(name + "=", 0) == 0;
      if (!shadowed) envp.push_back(const_cast<char*>(e->c_str()));
    }
    envp.push_back(nullptr);
  }
};

// dup2 leaves its copies without the close-on-exec flag, so descriptors 0 to 2 survive the exec
// while the pipe ends they came from close.
[[noreturn]] void startChild(const Run& how, const Exec& exec, int in, int out, int err,
                             int devNull, int devFull) {
  if (how.detach) setsid();
  if (how.closeStdin)
    close(0);
  else
    dup2(in, 0);
  if (how.nonBlockingInput) fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
  if (how.addressSpaceKiB > 0) {
    rlimit limit{static_cast<rlim_t>(how.addressSpaceKiB) * 1024,
                 static_cast<rlim_t>(how.addressSpaceKiB) * 1024};
    // Set in the child, so the test itself is not limited; the limit stays in force through the
    // exec.
    setrlimit(RLIMIT_AS, &limit);
  }
  switch (how.out) {
    case Stdout::Capture: dup2(out, 1); break;
    case Stdout::DevNull: dup2(devNull, 1); break;
    case Stdout::DevFull: dup2(devFull, 1); break;
    case Stdout::Closed: close(1); break;
  }
  dup2(err, 2);
  execve(exec.argv[0], exec.argv.data(), exec.envp.data());
  // Reached only when the exec failed. _exit skips the exit handlers and the stdio buffers copied
  // from the parent.
  _exit(127);
}

// Does one read, and returns false once the stream has ended or failed, with `fd` closed and set
// to -1. An interrupted read counts as still open.
bool drain(int& fd, std::string& into) {
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    into.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && errno == EINTR) return true;
  close(fd);
  fd = -1;
  return false;
}

}  // namespace

// The clock library keeps its state in shared memory named for the
// process, and removes it when the process exits; a child that a signal
// ends leaves it behind, where a later process given the same number
// would find it. Removed once the child is reaped.
void forgetClockState(pid_t pid) {
  const std::string id = std::to_string(pid);
  std::remove(("/dev/shm/faketime_shm_" + id).c_str());
  std::remove(("/dev/shm/sem.faketime_sem_" + id).c_str());
}

void noteClockProcess(pid_t pid, const std::vector<std::string>& env) {
  const char* notes = std::getenv("SUITE_CLOCK_PIDS");
  const std::string preload = std::string("LD_PRELOAD=") + FAKETIME_LIBRARY;
  // The entry must equal the one frozenClock makes, character for character.
  if (!notes || std::find(env.begin(), env.end(), preload) == env.end()) return;
  std::ofstream(notes, std::ios::app) << pid << '\n';
}

RunResult run(const Run& how) {
  int in[2], out[2], err[2];
  // Without close-on-exec the child would keep a writing end of its own input and never see that
  // input end.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) std::abort();
  // Writing to a child that no longer reads then fails with an error, which the loop handles,
  // instead of ending the test.
  signal(SIGPIPE, SIG_IGN);
  Exec exec(how);
  int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int devFull = open("/dev/full", O_WRONLY | O_CLOEXEC);
  pid_t pid = fork();
  if (pid == 0) startChild(how, exec, in[0], out[1], err[1], devNull, devFull);
  noteClockProcess(pid, how.env);
  close(devNull);
  close(devFull);
  // The parent gives up the child's ends: while it held a writing end of an output pipe, that pipe
  // would never report its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);

  RunResult result;
  std::size_t written = 0;
  int toChild = in[1], fromOut = out[0], fromErr = err[0];
  // With nothing to send, the child meets the end of input at once, unless a signal must find it
  // waiting first.
  if (how.input.empty() && how.signalWhenWaiting == 0) {
    close(toChild);
    toChild = -1;
  }
  if (how.readLimit == 0) {
    close(fromOut);
    fromOut = -1;
  }
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::seconds(how.timeoutSeconds);
  auto inputAt = start + std::chrono::milliseconds(how.inputDelayMs);
  // True from the start when no signal is wanted, so that closing the input then depends on the
  // input alone.
  bool signalled = how.signalWhenWaiting == 0;
  while (fromOut >= 0 || fromErr >= 0) {
    auto now = std::chrono::steady_clock::now();
    bool feeding = toChild >= 0 && now >= inputAt && written < how.input.size();
    if (!signalled && toChild >= 0 && written == how.input.size() && waitingToRead(pid)) {
      kill(pid, how.signalWhenWaiting);
      signalled = true;
    }
    bool closeInput = toChild >= 0 && written == how.input.size() && signalled;
    if (closeInput) {
      close(toChild);
      toChild = -1;
    }
    // poll passes over negative descriptors and leaves their revents 0, so finished streams can
    // keep their places.
    pollfd fds[3] = {{fromOut, POLLIN, 0}, {fromErr, POLLIN, 0}, {feeding ? toChild : -1, POLLOUT, 0}};
    // While input is held back or a signal is still due, no descriptor may wake the poll, so it
    // looks again every 5 ms. Otherwise 1 s is enough to notice the deadline.
    bool pending = (toChild >= 0 && !feeding) || !signalled;
    if (poll(fds, 3, pending ? 5 : 1000) < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (fds[0].revents) drain(fromOut, result.output);
    if (fromOut >= 0 && result.output.size() >= how.readLimit) {
      // One read may overshoot: with a limit of 10 and 4096 bytes read, the first 10 are kept.
      result.output.resize(how.readLimit);
      close(fromOut);  // the reader goes away, as head -c does
      fromOut = -1;
    }
    if (fds[1].revents) drain(fromErr, result.errors);
    if (feeding && fds[2].revents) {
      ssize_t n = write(toChild, how.input.data() + written, how.input.size() - written);
      // A write may take only part of the input; the next pass goes on from here.
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0) {
        close(toChild);
        toChild = -1;
      }
    }
  }
  // Closed before the wait, so that a child still reading its input meets the end instead of
  // keeping waitpid waiting.
  for (int fd : {toChild, fromOut, fromErr})
    if (fd >= 0) close(fd);
  waitpid(pid, &result.status, 0);
  forgetClockState(pid);
  return result;
}

int statusOf(int pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

bool waitingToRead(int pid, int fd) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string firstArgument;
  // A process that is not blocked shows "running" here: the number does not parse, the argument
  // stays empty and the answer is false.
  syscall >> number >> firstArgument;
  return number == SYS_read && firstArgument == "0x" + std::to_string(fd);
}

RunResult runWithInput(const char* path, const std::string& input, bool closeStdin) {
  Run how;
  how.argv = {path};
  how.input = input;
  how.closeStdin = closeStdin;
  return run(how);
}

long peakKiB(Run how) {
  how.argv.insert(how.argv.begin(), {TIME_PROGRAM, "-f", "%M"});
  std::string errors = run(how).errors;
  // GNU time writes its figure last, after the program's own errors. The search starts before the
  // final newline: in "warn\n5120\n" it starts at 8, finds the newline at 4 and leaves 5120.
  std::size_t lastLine = errors.find_last_of('\n', errors.size() - 2);
  return std::stol(errors.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
}

std::vector<std::string> frozenClock(long seconds) {
  return {std::string("LD_PRELOAD=") + FAKETIME_LIBRARY, "FAKETIME_FMT=%s",
          "FAKETIME=" + std::to_string(seconds),
          // The sanitizer runtime wants to be loaded first; the clock library
          // is harmless before it.
          "ASAN_OPTIONS=verify_asan_link_order=0"};
}

// Looks again soon at first, then every 5 ms: what comes at once is seen
// at once, and a long wait costs the machine little.
bool waitUntil(const std::function<bool()>& holds, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto pause = std::chrono::microseconds(100);
  // The condition is tested before the deadline, so it is tried at least once even with `seconds`
  // 0.
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(pause);
    // The pauses run 100, 200, 400 and so on to 3200 microseconds, then stay at 5000.
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
  return true;
}

}  // namespace suite
