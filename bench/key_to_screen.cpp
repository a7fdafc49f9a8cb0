// Times a key to its screen on a pseudo-terminal, as a user at a terminal
// meets it: for tools/measure.
//
//   key_to_screen KEYS END [--keep FILE] PROGRAM ARG...
//
// Starts PROGRAM on a pseudo-terminal of its own (its environment this
// one's), waits until its screen shows END, then KEYS times writes a space
// and reads until END has come again. Prints the median time in
// microseconds. With --keep, FILE gets the bytes of one such screen.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace {

// What reaches `master` until `end` has, or "" after 10 s.
std::string readUntil(int master, const std::string& end) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(end) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{master, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return "";
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int keys = std::atoi(argv[1]);
  const std::string end = argv[2];
  int at = 3;
  const char* keep = nullptr;
  if (std::strcmp(argv[at], "--keep") == 0 && argc > at + 2) {
    keep = argv[at + 1];
    at += 2;
  }
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) || unlockpt(master)) return 1;
  // Held open here too, so the master never reads as hung up before the
  // program has opened its end.
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave < 0) return 1;
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
    close(master);
    execvp(argv[at], argv + at);
    _exit(127);
  }
  if (readUntil(master, end).empty()) return 1;
  std::vector<long> micros;
  for (int i = 0; i < keys; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (write(master, " ", 1) != 1) return 1;
    const std::string screen = readUntil(master, end);
    if (screen.empty()) return 1;
    micros.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()));
    if (keep && i == 0) {
      FILE* file = std::fopen(keep, "wb");
      if (!file) return 1;
      std::fwrite(screen.data(), 1, screen.size(), file);
      std::fclose(file);
    }
  }
  if (write(master, "\x1b", 1) != 1) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::sort(micros.begin(), micros.end());
  std::printf("%ld\n", micros[micros.size() / 2]);
  return 0;
}
