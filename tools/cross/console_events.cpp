// For tools/wine-check: drives programs on the Windows console by its own
// input events, as a user at a keyboard would, and reports what came of it.
//
//   console_events SCRIPT REPORT
//
// SCRIPT holds one step a line:
//   modes IN OUT INCP OUTCP   the console's input and output modes (hex) and
//                             code pages set before the next run
//   code-pages IN OUT         the code pages alone set before the next run
//   input FILE                the next run's standard input read from FILE,
//                             its output still the console
//   run COMMAND-LINE          clears the screen, starts the program on this
//                             console and notes the console's state
//   run-alone COMMAND-LINE    starts the program on a console made for it
//                             alone, as a double-click does; until its end
//                             the steps act on that console, through
//                             handles held without being one of its
//                             processes
//   alive                     fails if the program has ended
//   wait TEXT                 until the screen shows TEXT
//   again TEXT                until the screen shows TEXT and differs from
//                             the screen before the last event
//   key VK SCAN CHAR STATE    a key pressed and let go: virtual key, scan
//                             code and control-key state in hex, the
//                             character as a decimal code point; with Alt
//                             in the state, inside Alt's own press, as a
//                             keyboard sends it
//   alt-keypad DIGITS CHAR    Alt held while the keypad's DIGITS are
//                             pressed (Num Lock on, or off with "off" after
//                             CHAR), then let go carrying CHAR (decimal)
//   type TEXT                 each character of TEXT as a key
//   ctrl-c                    the console's Ctrl+C event, to every process
//                             on it (this one ignores it); on a console of
//                             the program's own, delivered as break is
//   break, close              Ctrl+Break and the window closing, delivered
//                             as the system delivers a control event: a
//                             thread started in the program at the
//                             console's control routine (a stand-in for
//                             what Wine's console cannot raise itself)
//   end                       until the program has ended
//   screen                    the screen's rows into the report
// Every wait gives up after 60 s, long enough for a loaded machine.
// REPORT gets, for each run, the lines "run N status S ms T" (T: from the
// last event to the end) and, but for a console of its own, which ends
// with it, "run N modes kept" or "run N modes changed: BEFORE -> AFTER";
// the screen rows asked for as "| ROW", in UTF-8; and "failed: STEP" for
// a step that could not be done, which ends its run. It is written under
// another name and renamed into place.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The console the steps act on, and this program's own.
HANDLE consoleIn, consoleOut, ownIn, ownOut;
std::string report;

void note(const std::string& line) { report += line + "\n"; }

struct State {
  DWORD in = 0, out = 0;
  UINT inCodePage = 0, outCodePage = 0;
  bool operator==(const State& o) const {
    return in == o.in && out == o.out && inCodePage == o.inCodePage &&
           outCodePage == o.outCodePage;
  }
  std::string text() const {
    char line[96];
    std::snprintf(line, sizeof line, "input %lx output %lx code pages %u %u", in, out,
                  inCodePage, outCodePage);
    return line;
  }
};

State consoleState() {
  State s;
  GetConsoleMode(consoleIn, &s.in);
  GetConsoleMode(consoleOut, &s.out);
  s.inCodePage = GetConsoleCP();
  s.outCodePage = GetConsoleOutputCP();
  return s;
}

std::string screenText() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(consoleOut, &info)) return "";
  std::string text;
  for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
    wchar_t cells[512];
    DWORD width = static_cast<DWORD>(info.srWindow.Right - info.srWindow.Left + 1), read = 0;
    if (width > 512) width = 512;
    ReadConsoleOutputCharacterW(consoleOut, cells, width, COORD{info.srWindow.Left, row}, &read);
    char bytes[4 * 512];
    const int n = WideCharToMultiByte(CP_UTF8, 0, cells, static_cast<int>(read), bytes,
                                      sizeof bytes, nullptr, nullptr);
    std::string line(bytes, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

void clearScreen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(consoleOut, &info)) return;
  DWORD written = 0;
  FillConsoleOutputCharacterW(consoleOut, L' ', static_cast<DWORD>(info.dwSize.X * info.dwSize.Y),
                              COORD{0, 0}, &written);
  SetConsoleCursorPosition(consoleOut, COORD{0, 0});
}

// Polls `holds` every 10 ms for up to 60 s.
template <typename Holds>
bool waitUntil(Holds holds) {
  for (int i = 0; i < 6000; ++i) {
    if (holds()) return true;
    Sleep(10);
  }
  return false;
}

INPUT_RECORD keyEvent(bool down, WORD vk, WORD scan, wchar_t character, DWORD state) {
  INPUT_RECORD record = {};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = down;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = vk;
  key.wVirtualScanCode = scan;
  key.uChar.UnicodeChar = character;
  key.dwControlKeyState = state;
  return record;
}

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr WORD kAltScan = 0x38;

void pressKey(WORD vk, WORD scan, wchar_t character, DWORD state) {
  // Alt, not AltGr (right Alt with left Ctrl), comes as a key of its own.
  const bool alt = (state & kAlt) && !(state & kCtrl);
  INPUT_RECORD records[4];
  DWORD n = 0;
  if (alt) records[n++] = keyEvent(true, VK_MENU, kAltScan, 0, state & ~ENHANCED_KEY);
  records[n++] = keyEvent(true, vk, scan, character, state);
  records[n++] = keyEvent(false, vk, scan, character, state);
  if (alt) records[n++] = keyEvent(false, VK_MENU, kAltScan, 0, state & ~kAlt & ~ENHANCED_KEY);
  DWORD written = 0;
  WriteConsoleInputW(consoleIn, records, n, &written);
}

// The keypad's digits: their virtual keys with Num Lock on and off, and
// their scan codes.
void pressAltKeypad(const std::string& digits, wchar_t character, bool numLock) {
  static constexpr WORD kOff[10] = {VK_INSERT, VK_END,  VK_DOWN, VK_NEXT,  VK_LEFT,
                                    VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,    VK_PRIOR};
  static constexpr WORD kScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  const DWORD lock = numLock ? NUMLOCK_ON : 0;
  INPUT_RECORD records[2 + 2 * 8];
  DWORD n = 0;
  records[n++] = keyEvent(true, VK_MENU, kAltScan, 0, LEFT_ALT_PRESSED | lock);
  for (char digit : digits) {
    if (digit < '0' || digit > '9' || n + 3 > sizeof records / sizeof *records) break;
    const int d = digit - '0';
    const WORD vk = numLock ? static_cast<WORD>(VK_NUMPAD0 + d) : kOff[d];
    for (bool down : {true, false})
      records[n++] = keyEvent(down, vk, kScan[d], 0, LEFT_ALT_PRESSED | lock);
  }
  records[n++] = keyEvent(false, VK_MENU, kAltScan, character, lock);
  DWORD written = 0;
  WriteConsoleInputW(consoleIn, records, n, &written);
}

// A character typed as a plain key: its virtual key and scan code as the
// console's keyboard layout gives them.
void typeCharacter(wchar_t character) {
  const SHORT vkAndShift = VkKeyScanW(character);
  const WORD vk = vkAndShift == -1 ? 0 : LOBYTE(vkAndShift);
  const DWORD state = vkAndShift != -1 && (HIBYTE(vkAndShift) & 1) ? SHIFT_PRESSED : 0;
  pressKey(vk, static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)), character, state);
}

// Ignores the Ctrl+C it sends to the console's processes; a handler of its
// own rather than the ignore flag, which the programs would inherit.
BOOL WINAPI survive(DWORD) { return TRUE; }

struct Run {
  int number = 0;
  PROCESS_INFORMATION process{};
  bool alone = false;
  State before;
  LARGE_INTEGER lastEvent{};
  std::string screenAtLastEvent;
  bool running = false;
};

void eventSent(Run& run) {
  run.screenAtLastEvent = screenText();
  QueryPerformanceCounter(&run.lastEvent);
}

bool ended(const Run& run) {
  return WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0;
}

// Now and then under load (about once in 5,000 starts) Wine's loader ends
// a new process before the program in it starts, having found the address
// of its shared data taken. A program that ends having drawn nothing on
// its cleared console never started: every program here draws at once.
bool neverStarted(const Run& run) {
  const auto drew = [] { return screenText().find_first_not_of(" \n") != std::string::npos; };
  waitUntil([&] { return ended(run) || drew(); });
  if (!ended(run) || drew()) return false;
  CloseHandle(run.process.hProcess);
  CloseHandle(run.process.hThread);
  return true;
}

// What the next run starts with.
struct Setting {
  bool modes = false, codePages = false;
  State state;
  HANDLE input = nullptr;  // a file, or the console
};

bool start(Run& run, const std::string& commandLine, Setting& setting) {
  clearScreen();
  if (setting.modes) {
    SetConsoleMode(consoleIn, setting.state.in);
    SetConsoleMode(consoleOut, setting.state.out);
  }
  if (setting.modes || setting.codePages) {
    SetConsoleCP(setting.state.inCodePage);
    SetConsoleOutputCP(setting.state.outCodePage);
  }
  ++run.number;
  run.alone = false;
  run.before = consoleState();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (setting.input) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = setting.input;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string line = commandLine;
    run.running = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &run.process) != 0;
    if (!run.running || !neverStarted(run)) break;
    run.running = false;
  }
  if (setting.input) CloseHandle(setting.input);
  setting.input = nullptr;
  eventSent(run);
  return run.running;
}

// The program on a console Windows makes for it. Its console's handles
// are taken while attached to it for a moment, and held once this program
// has left it again, so that the program finds itself alone there.
bool attachAlone(Run& run, const std::string& commandLine) {
  run.alone = true;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string line = commandLine;
  run.running = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                               nullptr, nullptr, &startup, &run.process) != 0;
  if (!run.running) return false;
  FreeConsole();
  bool attached = false;
  waitUntil([&] { return (attached = AttachConsole(run.process.dwProcessId) != 0) || ended(run); });
  if (attached) {
    consoleIn = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    consoleOut = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
    FreeConsole();
  }
  AttachConsole(ATTACH_PARENT_PROCESS);
  eventSent(run);
  return attached;
}

// Back to this program's own console.
void leaveAlone(Run& run) {
  if (!run.alone) return;
  run.alone = false;
  if (consoleIn != ownIn) CloseHandle(consoleIn);
  if (consoleOut != ownOut) CloseHandle(consoleOut);
  consoleIn = ownIn;
  consoleOut = ownOut;
}

// As attachAlone, started again if it never started.
bool startAlone(Run& run, const std::string& commandLine) {
  ++run.number;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attachAlone(run, commandLine)) {
      if (!neverStarted(run)) return true;
      leaveAlone(run);
    } else if (!run.running || !ended(run)) {
      return false;
    } else {
      // It ended before it had a console to attach to.
      CloseHandle(run.process.hProcess);
      CloseHandle(run.process.hThread);
      run.alone = false;
    }
  }
  run.running = false;
  return false;
}

// Ctrl+Break (1) or Close (2) delivered to the program alone.
bool controlEvent(Run& run, DWORD event) {
  // Through void*: the routine's address, taken as the thread's start.
  auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
  if (!routine) return false;
  eventSent(run);
  HANDLE thread = CreateRemoteThread(run.process.hProcess, nullptr, 0, routine,
                                     reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0,
                                     nullptr);
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

bool end(Run& run) {
  if (!run.running) return false;
  const bool ended = WaitForSingleObject(run.process.hProcess, 60000) == WAIT_OBJECT_0;
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  if (!ended) {
    TerminateProcess(run.process.hProcess, 255);
    WaitForSingleObject(run.process.hProcess, INFINITE);
  }
  DWORD status = 0;
  GetExitCodeProcess(run.process.hProcess, &status);
  CloseHandle(run.process.hProcess);
  CloseHandle(run.process.hThread);
  run.running = false;
  const double ms = 1000.0 * static_cast<double>(now.QuadPart - run.lastEvent.QuadPart) /
                    static_cast<double>(frequency.QuadPart);
  char line[96];
  std::snprintf(line, sizeof line, "run %d status %lu ms %.1f", run.number, status, ms);
  note(line);
  if (run.alone) {
    leaveAlone(run);
    return ended;
  }
  const State after = consoleState();
  note("run " + std::to_string(run.number) +
       (after == run.before ? " modes kept"
                            : " modes changed: " + run.before.text() + " -> " + after.text()));
  return ended;
}

std::wstring wide(const std::string& text) {
  std::wstring w(text.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, w.data(),
                                    static_cast<int>(w.size()));
  w.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
  return w;
}

// One step of the script; false, with a line in the report, if it failed.
bool step(Run& run, const std::string& verb, const std::string& rest, Setting& setting) {
  if (verb == "modes") {
    unsigned long in = 0, out = 0;
    unsigned inCp = 0, outCp = 0;
    if (std::sscanf(rest.c_str(), "%lx %lx %u %u", &in, &out, &inCp, &outCp) != 4) return false;
    setting.state = State{in, out, inCp, outCp};
    setting.modes = true;
    return true;
  }
  if (verb == "code-pages") {
    unsigned inCp = 0, outCp = 0;
    if (std::sscanf(rest.c_str(), "%u %u", &inCp, &outCp) != 2) return false;
    setting.state.inCodePage = inCp;
    setting.state.outCodePage = outCp;
    setting.codePages = true;
    return true;
  }
  if (verb == "input") {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    setting.input = CreateFileA(rest.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited,
                                OPEN_EXISTING, 0, nullptr);
    if (setting.input != INVALID_HANDLE_VALUE) return true;
    setting.input = nullptr;
    return false;
  }
  if (verb == "run") return start(run, rest, setting);
  if (verb == "run-alone") return startAlone(run, rest);
  if (verb == "alive")
    return run.running && WaitForSingleObject(run.process.hProcess, 0) == WAIT_TIMEOUT;
  if (verb == "wait")
    return waitUntil([&] { return screenText().find(rest) != std::string::npos; });
  if (verb == "again")
    return waitUntil([&] {
      const std::string now = screenText();
      return now != run.screenAtLastEvent && now.find(rest) != std::string::npos;
    });
  if (verb == "key") {
    unsigned vk = 0, scan = 0, character = 0;
    unsigned long state = 0;
    if (std::sscanf(rest.c_str(), "%x %x %u %lx", &vk, &scan, &character, &state) != 4)
      return false;
    eventSent(run);
    pressKey(static_cast<WORD>(vk), static_cast<WORD>(scan), static_cast<wchar_t>(character),
             state);
    return true;
  }
  if (verb == "alt-keypad") {
    char digits[16] = {}, off[4] = {};
    unsigned character = 0;
    if (std::sscanf(rest.c_str(), "%15s %u %3s", digits, &character, off) < 2) return false;
    eventSent(run);
    pressAltKeypad(digits, static_cast<wchar_t>(character), std::string(off) != "off");
    return true;
  }
  if (verb == "type") {
    eventSent(run);
    for (wchar_t c : wide(rest)) typeCharacter(c);
    return true;
  }
  if (verb == "ctrl-c") {
    if (run.alone) return controlEvent(run, CTRL_C_EVENT);
    eventSent(run);
    return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
  }
  if (verb == "break") return controlEvent(run, CTRL_BREAK_EVENT);
  if (verb == "close") return controlEvent(run, CTRL_CLOSE_EVENT);
  if (verb == "end") return end(run);
  if (verb == "screen") {
    std::string text = screenText();
    while (text.size() >= 2 && text[text.size() - 2] == '\n') text.pop_back();
    for (std::size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
      note("| " + text.substr(from, to - from));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  SetConsoleCtrlHandler(survive, TRUE);
  consoleIn = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  consoleOut = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ownIn = consoleIn;
  ownOut = consoleOut;
  FILE* script = std::fopen(argv[1], "r");
  if (!script) return 1;
  // Its console shows that it runs, also while a program runs on a
  // console of its own.
  const std::string playing = std::string("console_events: playing ") + argv[1] + "\r\n";
  DWORD written = 0;
  WriteConsoleA(consoleOut, playing.data(), static_cast<DWORD>(playing.size()), &written, nullptr);
  Run run;
  Setting setting;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, script)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (!step(run, verb, rest, setting)) {
      note("failed: " + line);
      if (run.running) end(run);
    }
  }
  std::fclose(script);
  if (run.running) end(run);
  const std::string part = std::string(argv[2]) + ".part";
  FILE* out = std::fopen(part.c_str(), "wb");
  if (!out) return 1;
  std::fwrite(report.data(), 1, report.size(), out);
  if (std::fclose(out) != 0) return 1;
  return MoveFileExA(part.c_str(), argv[2], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
