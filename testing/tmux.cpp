/*
 * Drives a private tmux server by running the tmux client once per request, each time with the
 * same socket, so the state between calls lives in the server and not in this object. The
 * constructor has to start the session first, since the other methods address window 0 of it. What
 * they learn comes back as printed text, and the waits poll such text until it fits or the time is
 * up.
 */
#include "tmux.h"

#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "process.h"

namespace suite {
Tmux::Tmux(const std::string& command, const std::vector<std::string>& env, int columns)
    : socket_(dir_.file("socket")) {
  // A shell started in the window keeps no history file.
  std::vector<std::string> args = {"-f", "/dev/null", "new-session", "-d", "-x",
                                   std::to_string(columns), "-y", "25", "-e", "HISTFILE=/dev/null"};
  // Each variable takes an -e of its own: "A=1" becomes the two arguments "-e" and "A=1".
  for (const std::string& e : env) {
    args.push_back("-e");
    args.push_back(e);
  }
  args.push_back(command);
  tmux(args);
  // With no escape time the server passes a lone Escape on at once, instead of holding it to see
  // whether a longer key sequence follows.
  tmux({"set-option", "-s", "escape-time", "0"});
}

Tmux::~Tmux() { tmux({"kill-server"}); }

std::string Tmux::tmux(const std::vector<std::string>& args) {
  Run how;
  how.argv = {TMUX_PROGRAM, "-u", "-S", socket_};
  how.env = {"LC_ALL=C.UTF-8"};
  how.argv.insert(how.argv.end(), args.begin(), args.end());
  return run(how).output;
}

void Tmux::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "0", "--"};  // keys may start with -
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

std::string Tmux::screen() { return tmux({"capture-pane", "-p", "-t", "0"}); }

bool Tmux::waitFor(const std::function<bool(const std::string&)>& seen, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The check comes before the clock is looked at, so `seen` is called at least once even when
  // `seconds` is 0.
  do {
    if (seen(screen())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool Tmux::waitForText(const std::string& text, double seconds) {
  return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
                 seconds);
}

std::string Tmux::paneTty() {
  // The line feed that ends the reply has to go before the name can serve as stty's device
  // argument.
  std::string tty = tmux({"display-message", "-p", "-t", "0", "#{pane_tty}"});
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

std::pair<int, int> Tmux::cursor() {
  std::string at = tmux({"display-message", "-p", "-t", "0", "#{cursor_x} #{cursor_y}"});
  std::istringstream in(at);
  // An empty reply leaves both at -1, a place no cursor can have.
  std::pair<int, int> xy{-1, -1};
  in >> xy.first >> xy.second;
  return xy;
}

void Tmux::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool Tmux::waitForKeyMode(double seconds) {
  std::string tty = paneTty();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    Run how;
    how.argv = {"/bin/stty", "-F", tty, "-a"};
    // stty puts a minus before a setting that is off; "icanon" alone would match in either mode.
    if (run(how).output.find("-icanon") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace suite
