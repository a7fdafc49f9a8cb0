/*
 * Cuts the program's name out of its module path in place; the pointer returned leads into a
 * static buffer that the next call rewrites.
 */
#include <windows.h>

#include "console/output/program_name.h"

namespace console {

const char* startedName() {
  static char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path cut short gives a length of MAX_PATH, and the extra element leaves room for the NUL
  // even then.
  path[length < MAX_PATH ? length : MAX_PATH] = '\0';
  char* name = path;
  for (char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  // The name ends at its first dot, so hearts.exe becomes hearts.
  for (char* c = name; *c; ++c)
    if (*c == '.') *c = '\0';
  return name;
}

}  // namespace console
