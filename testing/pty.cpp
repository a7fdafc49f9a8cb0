/*
 * Opens a pseudo-terminal pair and keeps both ends in the test: typing and reading go through the
 * master, while settings are queried on the slave. Children get the slave as their standard
 * streams, either running a function after fork or a program after exec. Because the test holds
 * the slave open too, settings and late output can still be read once a child has ended. Waits for
 * a state or a text give up after 10 seconds.
 */
#include "pty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace suite {

Pty::Pty() {
  // O_NOCTTY keeps the test from taking this as its own controlling terminal; O_CLOEXEC keeps the
  // master out of programs started by exec, where a copy would hold off a hang-up.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) || unlockpt(master_)) throw std::runtime_error("no pty");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("no pty slave");
}

Pty::~Pty() {
  close(slave_);
  if (master_ >= 0) close(master_);
}

void Pty::hangUp() {
  close(master_);
  // The destructor takes -1 as already closed, so the descriptor is not closed twice.
  master_ = -1;
}

void Pty::type(const std::string& bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("typing failed");
}

// The wait starts anew after each piece, so this returns after `ms` of quiet, and steady output
// can keep it longer than that.
std::string Pty::readScreen(int ms) {
  std::string seen;
  pollfd p{master_, POLLIN, 0};
  while (poll(&p, 1, ms) > 0) {
    char buf[1024];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  return seen;
}

std::string Pty::readSome(int ms) {
  pollfd p{master_, POLLIN, 0};
  char buf[1024];
  ssize_t n = poll(&p, 1, ms) > 0 ? read(master_, buf, sizeof buf) : 0;
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

bool Pty::waitForKeyMode() const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    termios t{};
    if (tcgetattr(slave_, &t) == 0 && !(t.c_lflag & ICANON)) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool Pty::waitForChangeFrom(const std::string& before) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (settings() == before) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Flags, then control characters, in hex with a colon after each: a character of value 3 adds
// "3:". Line speeds are left out, so a change of speed alone goes unseen.
std::string Pty::settings() const {
  termios t{};
  tcgetattr(slave_, &t);
  std::string s;
  char part[32];
  for (unsigned flags : {t.c_iflag, t.c_oflag, t.c_cflag, t.c_lflag}) {
    std::snprintf(part, sizeof part, "%x:", flags);
    s += part;
  }
  for (cc_t c : t.c_cc) {
    std::snprintf(part, sizeof part, "%x:", c);
    s += part;
  }
  return s;
}

pid_t Pty::runInChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    close(master_);  // the test's end only: a hang-up must reach the child
    dup2(slave_, STDIN_FILENO);
    std::exit(body());
  }
  return pid;
}

pid_t Pty::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 bool controlling) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Only a session leader without a controlling terminal can take one, so this comes before
    // TIOCSCTTY.
    setsid();
    if (controlling) ioctl(slave_, TIOCSCTTY, 0);
    // The copies made by dup2 do not inherit close-on-exec, so these three survive execve.
    for (int fd = 0; fd <= 2; ++fd) dup2(slave_, fd);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  noteClockProcess(pid, env);
  return pid;
}

// The text gathered so far is searched whole each time, so a match split between two reads is
// found. On timeout it returns what came, and the caller has to check for `text`.
std::string Pty::readUntil(const std::string& text) {
  std::string seen;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    seen += readScreen(100);
  return seen;
}

std::string Pty::readUntilNow() {
  const std::string mark = "<now>";
  if (write(slave_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size()))
    throw std::runtime_error("no mark written");
  // The mark is the last to come: no wait for more once it has.
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(mark) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    seen += readSome(100);
  // What follows the mark is dropped: "ab<now>c" gives "ab".
  std::size_t at = seen.rfind(mark);
  if (at == std::string::npos) throw std::runtime_error("the mark never came back");
  return seen.substr(0, at);
}

}  // namespace suite
