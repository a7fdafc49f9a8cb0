#pragma once
#include <cstddef>

// Byte loops for the short texts the console layer handles. Calls into the
// C library for a few bytes cost more than the loops, and each function
// imported costs every run its lookup at start-up; the build keeps the
// compiler from turning these loops back into such calls.
namespace console {

inline std::size_t textLength(const char* text) {
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// `to` and `from` do not overlap. Fixed-size copies, which the compiler
// makes moves of: sixteen bytes a step, the last step overlapping the one
// before; shorter texts as two overlapping halves.
inline void copyBytes(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) __builtin_memcpy(to + i, from + i, 16);
    __builtin_memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    __builtin_memcpy(to, from, 8);
    __builtin_memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    __builtin_memcpy(to, from, 4);
    __builtin_memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

inline void fillBytes(char* to, char byte, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) to[i] = byte;
}

inline bool equalTexts(const char* a, const char* b) {
  if (a == b) return true;  // the common case: both names from one table
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace console
