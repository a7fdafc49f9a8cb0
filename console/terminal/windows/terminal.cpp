/*
 * Puts the console in key or line mode for reads and gives it back as found. The first use() that
 * takes it saves the modes and both code pages through snapshot(), and later ones build on that
 * saved input mode. restore() clears changed_ but keeps the snapshot, so a use() after it takes
 * the console again.
 */
#include "console/terminal/terminal.h"

#include <io.h>
#include <windows.h>

#include <cstdlib>

namespace console {
namespace {

constinit Terminal programTerminal(0, 1, true);

// Latin-1: every byte is one character, in the line read and on the screen.
constexpr unsigned kLatin1 = 28591;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool isConsole(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handleOf(fd), &mode) != 0;
}

}  // namespace

Terminal& terminal() { return programTerminal; }

// A negative decision is one not made yet; the first answer is kept as 0 or 1 and not asked again.
int8_t Terminal::decided(int8_t& decision, bool (*decide)(Terminal&)) {
  if (decision < 0) decision = decide(*this) ? 1 : 0;
  return decision;
}

bool Terminal::inputIsTerminal() {
  return decided(inputIsTerminal_, [](Terminal& t) { return isConsole(t.input_); });
}

bool Terminal::outputIsTerminal() {
  return decided(outputIsTerminal_, [](Terminal& t) { return isConsole(t.output_); });
}

void* Terminal::screen() {
  // Set before the attempt, so a failed open is not tried again.
  if (!screenOpened_) {
    screenOpened_ = true;
    // A program with neither end on the console is being scripted: the
    // console it may have is left alone.
    if (inputIsTerminal() || outputIsTerminal()) {
      HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
      if (console != INVALID_HANDLE_VALUE) screen_ = console;
    }
  }
  return screen_;
}

bool Terminal::snapshot() {
  DWORD mode = 0;
  if (!GetConsoleMode(handleOf(input_), &mode)) return false;
  inputMode_ = mode;
  if (HANDLE out = static_cast<HANDLE>(screen()); out && GetConsoleMode(out, &mode))
    outputMode_ = mode;
  inputCodePage_ = GetConsoleCP();
  outputCodePage_ = GetConsoleOutputCP();
  if (programs_) std::atexit([] { programTerminal.restore(); });
  saved_ = 1;
  return true;
}

void Terminal::use(InputMode mode) {
  const sig_atomic_t wanted = mode == InputMode::Keys ? kKeys : kLines;
  if (wanted_ == wanted && changed_) return;
  if (!inputIsTerminal()) return;
  if (void (*prepare)() = beforeFirstTake_) {
    beforeFirstTake_ = nullptr;
    prepare();
  }
  // Without a saved mode there would be nothing to put back, so the console is left untouched.
  if (!saved_ && !snapshot()) return;
  changed_ = 1;
  wanted_ = wanted;
  const DWORD editing = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  // Key mode clears all three flags, so Ctrl+C is read as input; line mode sets them even if they
  // were found off. Other flags stay as saved.
  SetConsoleMode(handleOf(input_), wanted == kKeys ? inputMode_ & ~editing : inputMode_ | editing);
  SetConsoleCP(kLatin1);
  SetConsoleOutputCP(kLatin1);
}

void Terminal::restore() {
  if (!changed_) return;
  SetConsoleMode(handleOf(input_), inputMode_);
  // Reads screen_ directly, so restoring never opens the console.
  if (HANDLE out = static_cast<HANDLE>(screen_)) SetConsoleMode(out, outputMode_);
  SetConsoleCP(inputCodePage_);
  SetConsoleOutputCP(outputCodePage_);
  changed_ = 0;
  wanted_ = kNone;
}

}  // namespace console
