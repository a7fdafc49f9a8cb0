/*
 * Runs a program as the foreground job of a minimal shell on a pseudo-terminal, so that tests can
 * suspend, resume and end it. The constructor forks the shell, which starts a session and forks
 * the job, whose process id comes back through a pipe. After that, one-byte commands go down one
 * pipe and answers return on another, while stopThenContinue signals the job's group directly. The
 * shell exits after reporting the job's end, so that status is kept.
 */
#include "foreground_job.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace suite {
namespace {

constexpr int kAnswerWaitMs = 10'000;

// The terminal's foreground given to the calling process's own group,
// from the background: SIGTTOU is blocked for that one call.
void takeForeground(int tty) {
  // Unblocked, SIGTTOU would by default stop a background process that calls tcsetpgrp.
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(tty, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

[[noreturn]] void runJob(int tty, const std::vector<std::string>& argv,
                         const std::vector<std::string>& env) {
  setpgid(0, 0);
  takeForeground(tty);
  // Ignored signals stay ignored across execve, so the job would not react to them unless they are
  // reset.
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU, SIGINT, SIGQUIT}) signal(sig, SIG_DFL);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // No PATH search is made, so the first argument must be a path, and env is the job's whole
  // environment.
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

// The shell: answers each command on `commands` with one byte on
// `answers`. 'z': Ctrl+Z and `fg`; 'e': the job's end, its status after.
[[noreturn]] void runShell(int tty, pid_t job, int commands, int answers) {
  termios own{};
  tcgetattr(tty, &own);
  int status = 0;
  for (char command; read(commands, &command, 1) == 1;) {
    if (command == 'z') {
      kill(-job, SIGTSTP);
      // WUNTRACED makes waitpid return when the job stops, not just when it ends.
      const bool stopped = waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status);
      takeForeground(tty);
      tcsetattr(tty, TCSADRAIN, &own);
      sigset_t ttou, old;
      sigemptyset(&ttou);
      sigaddset(&ttou, SIGTTOU);
      sigprocmask(SIG_BLOCK, &ttou, &old);
      tcsetpgrp(tty, job);
      sigprocmask(SIG_SETMASK, &old, nullptr);
      // Sent after the terminal is handed over, so that the job wakes in the foreground.
      kill(-job, SIGCONT);
      const char answer = stopped ? 'y' : 'n';
      (void)!write(answers, &answer, 1);
    } else if (command == 'e') {
      while (waitpid(job, &status, 0) == job && !WIFEXITED(status) && !WIFSIGNALED(status)) {
      }
      (void)!write(answers, "s", 1);
      (void)!write(answers, &status, sizeof status);
      _exit(0);
    }
  }
  // Reached when the commands pipe closes: the owner is gone or done, and the job must not outlive
  // it.
  kill(-job, SIGKILL);
  _exit(0);
}

}  // namespace

ForegroundJob::ForegroundJob(Pty& pty, const std::vector<std::string>& argv,
                             const std::vector<std::string>& env) {
  int toShell[2], fromShell[2], jobPid[2];
  if (pipe(toShell) != 0 || pipe(fromShell) != 0 || pipe(jobPid) != 0) std::abort();
  shell_ = fork();
  if (shell_ == 0) {
    // If the shell kept this write end, its own read would never see the pipe close.
    close(toShell[1]);
    close(fromShell[0]);
    close(jobPid[0]);
    close(pty.master());
    // Only a session leader without a controlling terminal can acquire one, so this precedes
    // TIOCSCTTY.
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);
    const pid_t job = fork();
    if (job == 0) {
      for (int fd = 0; fd <= 2; ++fd) dup2(pty.slave(), fd);
      runJob(pty.slave(), argv, env);
    }
    // The job makes the same call itself, so the group exists whichever runs first. It is made
    // before the id is sent, because the test signals the group by that id.
    setpgid(job, job);
    (void)!write(jobPid[1], &job, sizeof job);
    close(jobPid[1]);
    runShell(pty.slave(), job, toShell[0], fromShell[1]);
  }
  close(toShell[0]);
  close(fromShell[1]);
  close(jobPid[1]);
  commands_ = toShell[1];
  answers_ = fromShell[0];
  if (read(jobPid[0], &job_, sizeof job_) != sizeof job_) job_ = -1;
  close(jobPid[0]);
}

ForegroundJob::~ForegroundJob() {
  if (!status_ && job_ > 0) kill(-job_, SIGKILL);
  // Closing this pipe ends the shell's command loop; waiting for the shell first could block
  // forever.
  close(commands_);
  close(answers_);
  waitpid(shell_, nullptr, 0);
}

void ForegroundJob::stopThenContinue(int apartUs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(apartUs);
  kill(-job_, SIGTSTP);
  // Spins instead of sleeping, since a sleep may overrun a gap of microseconds.
  while (std::chrono::steady_clock::now() < until) {
  }
  kill(-job_, SIGCONT);
}

// Gives 0 for a failed write, a timeout or a closed pipe; no real answer is 0.
char ForegroundJob::ask(char command) {
  if (write(commands_, &command, 1) != 1) return 0;
  pollfd answer{answers_, POLLIN, 0};
  char reply = 0;
  if (poll(&answer, 1, kAnswerWaitMs) != 1 || read(answers_, &reply, 1) != 1) return 0;
  return reply;
}

bool ForegroundJob::suspendThenBringBack() { return ask('z') == 'y'; }

std::optional<int> ForegroundJob::end() {
  if (status_) return status_;
  int status = 0;
  // ask takes just the 's'; the wait status follows it as a raw int.
  if (ask('e') == 's' && read(answers_, &status, sizeof status) == sizeof status) {
    status_ = status;
    return status_;
  }
  kill(-job_, SIGKILL);
  return std::nullopt;
}

}  // namespace suite
