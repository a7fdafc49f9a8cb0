#pragma once

namespace console {

// Whether the locale asks for UTF-8 (LC_ALL, then LC_CTYPE, then LANG, the
// first one set deciding), as the terminal then sends and shows it.
bool localeIsUtf8();

}  // namespace console
