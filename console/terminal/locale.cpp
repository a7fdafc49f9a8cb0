#include "console/terminal/locale.h"

#include <strings.h>

#include <cstdlib>
#include <initializer_list>

namespace console {
namespace {

bool namesUtf8(const char* locale) {
  for (const char* p = locale; *p; ++p)
    if (strncasecmp(p, "utf-8", 5) == 0 || strncasecmp(p, "utf8", 4) == 0) return true;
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
