#include "screen.h"

#include <unistd.h>

#include <cerrno>

#include "terminal.h"

namespace console {
namespace {

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string echoBytes(uint8_t code, bool utf8) {
  switch (code) {
    case 7: return "\a";
    case 8: return "\b";
    case 10: return "\x1b" "D";  // index: down a row, scrolling at the bottom
    case 13: return "\r";
  }
  std::string out;
  if (code >= 32 && code < 127) {
    out += static_cast<char>(code);
  } else if (!utf8) {
    // Without UTF-8 only printable bytes are safe; C1 controls are not.
    out += code >= 160 ? static_cast<char>(code) : '?';
  } else if (code < 32) {
    appendUtf8(out, 0x2400 + code);  // the control pictures
  } else if (code == 127) {
    appendUtf8(out, 0x2421);
  } else if (code < 160) {
    appendUtf8(out, 0xFFFD);  // C1 controls have no picture of their own
  } else {
    appendUtf8(out, code);  // Latin-1
  }
  return out;
}

void Screen::clear() { write("\x1b[H\x1b[2J"); }

void Screen::echo(uint8_t code) { write(echoBytes(code, utf8_)); }

void Screen::write(const std::string& bytes) {
  if (fd_ < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return;
  }
}

Screen& controllingScreen() {
  static Screen screen(terminal().screen(), terminal().utf8());
  return screen;
}

}  // namespace console
