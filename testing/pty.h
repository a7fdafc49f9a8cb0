#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace suite {

// A pseudo-terminal of the test's own: the test types on `master` and the
// code under test reads `slave` as it would a real terminal.
class Pty {
 public:
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  void type(const std::string& bytes);
  // Closes the master side, as a terminal window closing would.
  void hangUp();
  // What one read of the master side gives once anything has come,
  // waiting up to `ms` milliseconds; "" if nothing came.
  std::string readSome(int ms);
  // All that has reached the master side within `ms` milliseconds.
  std::string readScreen(int ms);
  // Waits until a reader has the terminal in key mode (no line input),
  // so what is typed from then on is not echoed by the terminal itself.
  bool waitForKeyMode() const;
  // Waits until the settings are no longer `before`.
  bool waitForChangeFrom(const std::string& before) const;
  // The slave's settings, as `stty -g` would print them.
  std::string settings() const;
  // Runs `body` in a child whose standard input is this terminal, in a
  // process group of its own (not orphaned, so a stop signal stops it);
  // the child ends with what `body` gives.
  pid_t runInChild(const std::function<int()>& body);
  // Starts `argv` in a session of its own with this terminal as standard
  // input, output and error; as its controlling terminal too, unless
  // `controlling` is false, as for a program started under setsid.
  pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              bool controlling = true);
  // What reaches the master side until `text` has, or 10 s have passed.
  std::string readUntil(const std::string& text);
  // All that reached the master side before now: a mark is written on the
  // slave side and read back, so whatever came earlier is in front of it.
  std::string readUntilNow();

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace suite
