#include "console/screen/screen.h"

#include <windows.h>

#include "console/terminal/terminal.h"

namespace console {
namespace {

// What the console draws for each code: the PC's own pictures of the
// control codes, the characters of Latin-1, and '?' for the C1 controls.
wchar_t drawnAs(uint8_t code) {
  static constexpr wchar_t kControlPictures[32] = {
      L' ',    L'\x263A', L'\x263B', L'\x2665', L'\x2666', L'\x2663', L'\x2660', L'\x2022',
      L'\x25D8', L'\x25CB', L'\x25D9', L'\x2642', L'\x2640', L'\x266A', L'\x266B', L'\x263C',
      L'\x25BA', L'\x25C4', L'\x2195', L'\x203C', L'\x00B6', L'\x00A7', L'\x25AC', L'\x21A8',
      L'\x2191', L'\x2193', L'\x2192', L'\x2190', L'\x221F', L'\x2194', L'\x25B2', L'\x25BC'};
  if (code < 32) return kControlPictures[code];
  if (code == 127) return L'\x2302';
  if (code >= 128 && code < 160) return L'?';
  return static_cast<wchar_t>(code);
}

}  // namespace

Screen::Screen(void* console) : console_(console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console_ && GetConsoleScreenBufferInfo(static_cast<HANDLE>(console_), &info))
    colours_ = info.wAttributes;
}

void Screen::clear() {
  HANDLE console = static_cast<HANDLE>(console_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!console || !GetConsoleScreenBufferInfo(console, &info)) return;
  const SMALL_RECT window = info.srWindow;
  const DWORD width = static_cast<DWORD>(window.Right - window.Left + 1);
  DWORD done = 0;
  if (window.Left == 0 && width == static_cast<DWORD>(info.dwSize.X)) {
    // A window as wide as the buffer is one run of its cells: one fill of
    // blanks and one of colours.
    const DWORD cells = width * static_cast<DWORD>(window.Bottom - window.Top + 1);
    FillConsoleOutputCharacterW(console, L' ', cells, {0, window.Top}, &done);
    FillConsoleOutputAttribute(console, colours_, cells, {0, window.Top}, &done);
  } else {
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
      FillConsoleOutputCharacterW(console, L' ', width, {window.Left, row}, &done);
      FillConsoleOutputAttribute(console, colours_, width, {window.Left, row}, &done);
    }
  }
  SetConsoleCursorPosition(console, {window.Left, window.Top});
}

void Screen::echo(uint8_t code) {
  HANDLE console = static_cast<HANDLE>(console_);
  if (!console) return;
  switch (code) {
    case 7: {
      DWORD done = 0;
      WriteConsoleW(console, L"\a", 1, &done, nullptr);  // the console sounds it
      return;
    }
    case 8: return move(-1, 0);
    case 10: return move(0, 1);
    case 13: return move(-0x7FFF, 0);
  }
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return;
  const wchar_t drawn = drawnAs(code);
  DWORD done = 0;
  WriteConsoleOutputCharacterW(console, &drawn, 1, info.dwCursorPosition, &done);
  WriteConsoleOutputAttribute(console, &colours_, 1, info.dwCursorPosition, &done);
  move(1, 0);
}

void Screen::move(int columns, int rows) {
  HANDLE console = static_cast<HANDLE>(console_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return;
  int x = info.dwCursorPosition.X + columns, y = info.dwCursorPosition.Y + rows;
  if (x < 0) x = 0;  // left stops at the first column
  if (x >= info.dwSize.X) {
    x = 0;  // past the last column: the next row's first
    ++y;
  }
  if (y >= info.dwSize.Y) {
    // Below the last row: the buffer scrolls up a row, the new one blank.
    const SMALL_RECT all = {0, 1, static_cast<SHORT>(info.dwSize.X - 1),
                            static_cast<SHORT>(info.dwSize.Y - 1)};
    CHAR_INFO blank;
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = colours_;
    ScrollConsoleScreenBufferW(console, &all, nullptr, {0, 0}, &blank);
    y = info.dwSize.Y - 1;
  }
  SetConsoleCursorPosition(console, {static_cast<SHORT>(x), static_cast<SHORT>(y)});
}

Screen& controllingScreen() {
  static Screen screen(terminal().screen());
  return screen;
}

}  // namespace console
