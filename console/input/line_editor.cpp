#include "console/input/line_editor.h"

namespace console {
namespace {

constexpr uint8_t kCtrlC = 3, kCtrlD = 4, kBackspace = 8, kCtrlU = 21, kDelete = 127;

bool isControl(uint8_t byte) { return byte < 32 || byte == kDelete; }
bool continuesCharacter(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

LineEditor::Step LineEditor::take(uint8_t byte) {
  if (done_) {
    length_ = 0;
    done_ = false;
  }
  switch (byte) {
    case '\r':
    case '\n':
      show_("\r\n");
      append('\n');
      done_ = true;
      return Step::Line;
    case kCtrlD:
      done_ = true;
      return length_ == 0 ? Step::End : Step::Line;
    case kCtrlC:
      show_("^C\r\n");
      done_ = true;
      return Step::Interrupt;
    case kBackspace:
    case kDelete:
      rubOut();
      return Step::Typing;
    case kCtrlU:
      while (length_ > 0) rubOut();
      return Step::Typing;
  }
  // The last byte is kept for Enter, as a terminal keeps it.
  if (length_ + 1 >= kLineSize) {
    show_("\a");
    return Step::Typing;
  }
  append(byte);
  if (isControl(byte) && byte != '\t') {
    // Shown as a terminal shows it: Ctrl+Z as ^Z.
    const char shown[2] = {'^', static_cast<char>(byte + 64)};
    show_({shown, 2});
  } else {
    show_({reinterpret_cast<const char*>(&byte), 1});
  }
  return Step::Typing;
}

void LineEditor::append(uint8_t byte) { line_[length_++] = static_cast<char>(byte); }

// The last character goes, the whole of a UTF-8 one, and the cells it was
// shown in: two for a control code shown as ^X.
void LineEditor::rubOut() {
  if (length_ == 0) return;
  std::size_t start = length_ - 1;
  while (start > 0 && continuesCharacter(static_cast<uint8_t>(line_[start]))) --start;
  const uint8_t first = static_cast<uint8_t>(line_[start]);
  length_ = start;
  const bool twoCells = isControl(first) && first != '\t';
  show_(twoCells ? "\b\b  \b\b" : "\b \b");
}

}  // namespace console
