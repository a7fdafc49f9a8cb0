#include "terminal_host.h"

#include <io.h>
#include <windows.h>

#include <string_view>

namespace console {
namespace {

// Latin-1: every byte is one character, in the line read and on the screen.
constexpr unsigned kLatin1 = 28591;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool isConsole(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handleOf(fd), &mode) != 0;
}

void useLatin1() {
  SetConsoleCP(kLatin1);
  SetConsoleOutputCP(kLatin1);
}

// A key a user presses to go on: not Shift, Ctrl, Alt or a lock alone.
bool goesOn(const INPUT_RECORD& event) {
  if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) return false;
  switch (event.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
      return false;
  }
  return true;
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

// Code pages already taken for the output are the program's own, not the
// console's as found.
void TerminalHost::findCodePages() {
  if (codePagesFound_) return;
  inputCodePage_ = GetConsoleCP();
  outputCodePage_ = GetConsoleOutputCP();
  codePagesFound_ = true;
}

bool TerminalHost::find() {
  DWORD mode = 0;
  if (!GetConsoleMode(handleOf(input_), &mode)) return false;
  inputMode_ = mode;
  inputModeFound_ = true;
  findCodePages();
  return true;
}

void TerminalHost::apply(InputMode mode) const {
  const DWORD editing = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  SetConsoleMode(handleOf(input_),
                 mode == InputMode::Keys ? inputMode_ & ~editing : inputMode_ | editing);
  useLatin1();
}

void TerminalHost::takeOutput() {
  findCodePages();
  useLatin1();
}

void TerminalHost::putBack() const {
  if (inputModeFound_) SetConsoleMode(handleOf(input_), inputMode_);
  if (!codePagesFound_) return;
  SetConsoleCP(inputCodePage_);
  SetConsoleOutputCP(outputCodePage_);
}

// Windows made the console for this program if it is the console's only
// process; the console's window is on the screen unless a terminal of
// another kind shows the console (Wine's on a Linux terminal, or a
// pseudo-console), whose window is not the program's to close.
bool TerminalHost::windowClosesWithProgram() const {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return false;
  HWND window = GetConsoleWindow();
  return window && IsWindowVisible(window);
}

// The line starts a row of its own. What was typed before it is not taken
// for the key that closes the window.
void TerminalHost::sayEndedAndWait(Screen screen) const {
  HANDLE console = static_cast<HANDLE>(screen);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!console || !GetConsoleScreenBufferInfo(console, &info)) return;
  std::wstring_view line = L"\r\nThe program has ended: press a key to close this window.";
  if (info.dwCursorPosition.X == 0) line.remove_prefix(2);
  DWORD done = 0;
  WriteConsoleW(console, line.data(), static_cast<DWORD>(line.size()), &done, nullptr);
  HANDLE input = handleOf(input_);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD event;
  DWORD read = 0;
  while (ReadConsoleInputW(input, &event, 1, &read) && read == 1)
    if (goesOn(event)) return;
}

}  // namespace console
