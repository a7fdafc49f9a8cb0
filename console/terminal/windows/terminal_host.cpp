#include "terminal_host.h"

#include <io.h>
#include <windows.h>

namespace console {
namespace {

// Latin-1: every byte is one character, in the line read and on the screen.
constexpr unsigned kLatin1 = 28591;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool isConsole(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handleOf(fd), &mode) != 0;
}

}  // namespace

bool TerminalHost::inputIsTerminal() const { return isConsole(input_); }

bool TerminalHost::outputIsTerminal() const { return isConsole(output_); }

// The console's own screen buffer, whichever end is the console.
TerminalHost::Screen TerminalHost::openScreen(bool) const {
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
  return console == INVALID_HANDLE_VALUE ? kNoScreen : console;
}

bool TerminalHost::find() {
  DWORD mode = 0;
  if (!GetConsoleMode(handleOf(input_), &mode)) return false;
  inputMode_ = mode;
  inputCodePage_ = GetConsoleCP();
  outputCodePage_ = GetConsoleOutputCP();
  return true;
}

void TerminalHost::apply(InputMode mode) const {
  const DWORD editing = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  SetConsoleMode(handleOf(input_),
                 mode == InputMode::Keys ? inputMode_ & ~editing : inputMode_ | editing);
  SetConsoleCP(kLatin1);
  SetConsoleOutputCP(kLatin1);
}

void TerminalHost::putBack() const {
  SetConsoleMode(handleOf(input_), inputMode_);
  SetConsoleCP(inputCodePage_);
  SetConsoleOutputCP(outputCodePage_);
}

}  // namespace console
