#pragma once
#include <string>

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
  // All that has reached the master side within `ms` milliseconds.
  std::string readScreen(int ms);
  // Waits until a reader has the terminal in key mode (no line input),
  // so what is typed from then on is not echoed by the terminal itself.
  bool waitForKeyMode() const;
  // Waits until the settings are no longer `before`.
  bool waitForChangeFrom(const std::string& before) const;
  // The slave's settings, as `stty -g` would print them.
  std::string settings() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace suite
