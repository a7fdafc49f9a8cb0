/*
 * Turns codes into the bytes that show them and sends those straight to the terminal's descriptor.
 * An echo goes through echoBytes, where four codes act and the others become one visible
 * character; its result and the clear sequence both leave through Screen::write.
 */
#include "screen.h"

#include <unistd.h>

#include <cerrno>

#include "terminal.h"

namespace console {
namespace {

// Gives at most three bytes, all that EchoBytes holds, so `cp` must stay below 0x10000.
void appendUtf8(EchoBytes& out, uint32_t cp) {
  auto add = [&](uint32_t byte) { out.bytes[out.length++] = static_cast<char>(byte); };
  if (cp < 0x80) {
    add(cp);
  } else if (cp < 0x800) {
    add(0xC0 | (cp >> 6));
    add(0x80 | (cp & 0x3F));
  } else {
    add(0xE0 | (cp >> 12));
    add(0x80 | ((cp >> 6) & 0x3F));
    add(0x80 | (cp & 0x3F));
  }
}

EchoBytes bytesOf(std::string_view text) {
  EchoBytes out;
  for (char c : text) out.bytes[out.length++] = c;
  return out;
}

}  // namespace

EchoBytes echoBytes(uint8_t code, bool utf8) {
  switch (code) {
    case 7: return bytesOf("\a");
    case 8: return bytesOf("\b");
    case 10: return bytesOf("\x1b" "D");  // index: down a row, scrolling at the bottom
    case 13: return bytesOf("\r");
  }
  EchoBytes out;
  if (code >= 32 && code < 127) {
    appendUtf8(out, code);
  } else if (!utf8) {
    // Without UTF-8 only printable bytes are safe; C1 controls are not.
    out.bytes[out.length++] = code >= 160 ? static_cast<char>(code) : '?';
  } else if (code < 32) {
    // ESC, 27, becomes U+241B, sent as E2 90 9B.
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

void Screen::echo(uint8_t code) { write(echoBytes(code, utf8_).view()); }

void Screen::write(std::string_view bytes) {
  if (fd_ < 0) return;
  std::size_t done = 0;
  // A short write goes on from where it stopped and an interrupted one is tried again; any other
  // failure drops the rest without a report.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return;
  }
}

Screen& controllingScreen() {
  // Built on the first call; the descriptor and the UTF-8 choice stay fixed from then on.
  static Screen screen(terminal().screen(), terminal().utf8());
  return screen;
}

}  // namespace console
