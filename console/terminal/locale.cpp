/*
 * Searches the first non-empty one of three environment variables for "utf-8" or "utf8"; that one
 * decides even when it names neither, so LC_ALL=C gives false whatever LANG holds.
 */
#include "console/terminal/locale.h"

#include <cstdlib>
#include <initializer_list>

namespace console {
namespace {

// Whether `text` starts with `lower`, in any case of its ASCII letters.
bool startsWithAnyCase(const char* text, const char* lower) {
  for (; *lower; ++text, ++lower) {
    const char c = *text >= 'A' && *text <= 'Z' ? static_cast<char>(*text - 'A' + 'a') : *text;
    // The NUL ending a short `text` differs from every character of `lower`, so the loop stops
    // there.
    if (c != *lower) return false;
  }
  return true;
}

bool namesUtf8(const char* locale) {
  for (const char* p = locale; *p; ++p)
    if (startsWithAnyCase(p, "utf-8") || startsWithAnyCase(p, "utf8")) return true;
  return false;
}

}  // namespace

bool localeIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return namesUtf8(value);
  }
  return false;
}

}  // namespace console
