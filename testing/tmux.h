#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files.h"

namespace suite {

// A tmux server of the test's own, with one window of `columns` by 25
// running `command` under sh; it goes away with this object.
class Tmux {
 public:
  explicit Tmux(const std::string& command, const std::vector<std::string>& env = {},
                int columns = 80);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Keys by tmux's names ("Space", "C-c", "Up", "Escape") or as text.
  void sendKeys(const std::vector<std::string>& keys);
  // The visible screen, a line per row, trailing blanks cut.
  std::string screen();
  // Polls the screen until `seen` holds for it; false after `seconds`.
  bool waitFor(const std::function<bool(const std::string&)>& seen, double seconds = 10);
  bool waitForText(const std::string& text, double seconds = 10);
  // Waits until the program has the terminal in key mode (no canonical
  // input), so keys sent after it are read as keys, not as a line.
  bool waitForKeyMode(double seconds = 10);
  std::string paneTty();
  // The cursor's column and row, from 0.
  std::pair<int, int> cursor();
  void resize(int columns, int rows);
  // Runs a tmux command on this server and gives what it printed.
  std::string tmux(const std::vector<std::string>& args);

 private:
  TempDir dir_;  // holds the server's socket, so nothing is left behind
  std::string socket_;
};

}  // namespace suite
