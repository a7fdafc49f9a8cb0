// For tools/wine-check: writes the console's input and output modes and
// code pages as one line into the file its argument names, so that a
// program's run can be seen to leave them as it found them.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD inMode = 0, outMode = 0;
  GetConsoleMode(in, &inMode);
  GetConsoleMode(out, &outMode);
  FILE* file = std::fopen(argv[1], "w");
  if (!file) return 1;
  std::fprintf(file, "input %lx output %lx code pages %u %u\n", inMode, outMode, GetConsoleCP(),
               GetConsoleOutputCP());
  return std::fclose(file) == 0 ? 0 : 1;
}
