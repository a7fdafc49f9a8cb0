#include <unistd.h>

#include <cstdlib>

#include "console/input/fd_source.h"
#include "console/input/line_editor.h"
#include "console/terminal/write_all.h"
#include "page.h"

namespace console {
namespace {

// The status of a program a terminal's Ctrl+C ends (128 + SIGINT).
constexpr int kInterrupted = 130;

void showOnPage(std::string_view echo) { writeAll(kStandardOutput, echo); }

// The next byte typed; -1 once the page has no more for this run (it ran
// another program in its place).
int nextTypedByte() {
  pageByteWithin(-1);
  uint8_t byte = 0;
  return pageTake(&byte, 1) == 1 ? byte : -1;
}

// A line as a terminal's line mode gives it: edited until Enter, then
// handed over in reads of up to `size` bytes each.
std::ptrdiff_t readLine(uint8_t* into, std::size_t size) {
  static LineEditor editor(showOnPage);
  static std::string_view pending;
  while (pending.empty()) {
    const int byte = nextTypedByte();
    if (byte < 0) return 0;
    switch (editor.take(static_cast<uint8_t>(byte))) {
      case LineEditor::Step::Typing: break;
      case LineEditor::Step::Line: pending = editor.line(); break;
      case LineEditor::Step::End: return 0;
      case LineEditor::Step::Interrupt: std::exit(kInterrupted);
    }
  }
  const std::size_t n = pending.size() < size ? pending.size() : size;
  for (std::size_t i = 0; i < n; ++i) into[i] = static_cast<uint8_t>(pending[i]);
  pending.remove_prefix(n);
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace

// In the page, keys come as the widget sends them and lines as the host
// edits them; without a page, from the descriptor.
std::ptrdiff_t FdSource::read(uint8_t* into, std::size_t size, InputMode mode) {
  if (!onPage()) return ::read(fd_, into, size);
  if (mode == InputMode::Lines) return readLine(into, size);
  pageByteWithin(-1);
  return static_cast<std::ptrdiff_t>(pageTake(into, size));
}

// A piped byte is there or the input has ended; in the page a key's byte
// comes within the wait or not, by the page's clock.
bool FdSource::byteWithin(int ms, InputMode) { return !onPage() || pageByteWithin(ms); }

ByteSource& standardSource() {
  static FdSource source(STDIN_FILENO);
  return source;
}

}  // namespace console
