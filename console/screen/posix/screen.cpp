#include "console/screen/screen.h"

#include <signal.h>

#include "console/terminal/terminal.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

CellBytes bytesOf(std::string_view text) {
  CellBytes out;
  for (char c : text) out.bytes[out.length++] = c;
  return out;
}

volatile sig_atomic_t windowChanged = 0;

void onWindowChange(int) { windowChanged = 1; }

// Has a change of the window's size noted, unless SIGWINCH already has a
// handler of someone else's.
void watchWindowSize() {
  struct sigaction old {};
  if (sigaction(SIGWINCH, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = onWindowChange;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace

CellBytes echoBytes(uint8_t code, bool utf8, bool dumb) {
  switch (code) {
    case 7: return bytesOf("\a");
    case 8: return bytesOf("\b");
    // Index: down a row, scrolling at the bottom. A terminal that takes no
    // escape sequence gets a plain line feed.
    case 10: return bytesOf(dumb ? "\n" : "\x1b" "D");
    case 13: return bytesOf("\r");
  }
  return cellFor(code, utf8);
}

void Screen::clear() {
  // Without escape sequences a fresh line stands in for a cleared screen.
  write(dumb_ ? std::string_view("\r\n") : std::string_view("\x1b[H\x1b[2J"));
  column_ = 0;
}

void Screen::echo(uint8_t code) {
  // After text that ended in the last column the cursor belongs at the
  // start of the next row, where the terminal has not put it yet: a code
  // that moves the cursor moves it from there.
  if ((code == 8 || code == 10 || code == 13) && wrapDue()) {
    write("\r\n");
    column_ = 0;
  }
  write(echoBytes(code, utf8_, dumb_).view());
  switch (code) {
    case 7:
    case 10: return;  // the column stays
    case 8:
    case 13: return advance(code);
  }
  advance('x');  // one cell, whatever was drawn in it
  // In the last column the terminal holds the cursor back; the cursor
  // belongs at the start of the next row.
  if (wrapDue()) {
    write("\r\n");
    column_ = 0;
  }
}

void Screen::printed(std::string_view bytes) {
  if (fd_ < 0) return;
  for (char c : bytes) advance(static_cast<uint8_t>(c));
}

void Screen::advance(uint8_t byte) {
  int w = width();
  if (byte == '\r') {
    column_ = 0;
  } else if (byte == '\b') {
    column_ = column_ > 0 ? column_ - 1 : 0;
  } else if (byte == '\t') {
    column_ = (column_ / 8 + 1) * 8;
    if (w > 0 && column_ >= w) column_ = w - 1;
  } else if (byte >= 32 && byte != 127 && !(utf8_ && (byte & 0xC0) == 0x80)) {
    // One cell: a character, or the first byte of a UTF-8 one.
    if (w > 0 && column_ >= w) column_ = 0;  // the wrap that was due
    ++column_;
  }
}

int Screen::width() {
  if (windowChanged) {
    windowChanged = 0;
    width_ = kUnknown;
  }
  if (width_ == kUnknown) {
    width_ = columnsOf(fd_);
    if (column_ > width_ && width_ > 0) column_ = width_ - 1;
  }
  return width_;
}

// Only while the program holds the terminal's foreground: from the
// background (where job control could not stop it, as with SIGTTOU
// ignored) it draws nothing on a terminal that is the shell's.
void Screen::write(std::string_view bytes) {
  if (fd_ >= 0 && holdsForeground(fd_)) writeAll(fd_, bytes);
}

namespace {

Screen makeScreen() {
  Terminal& t = terminal();
  int fd = t.screen();
  if (fd >= 0) watchWindowSize();
  return Screen(fd, fd >= 0 && t.utf8(), fd >= 0 && t.family() == TerminalFamily::Dumb);
}

}  // namespace

Screen& controllingScreen() {
  static Screen screen = makeScreen();
  return screen;
}

}  // namespace console
