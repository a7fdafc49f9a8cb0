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

inline void copyBytes(char* to, const char* from, std::size_t n) {
  // Eight bytes a step: fixed-size copies the compiler makes moves of.
  for (; n >= 8; n -= 8, to += 8, from += 8) __builtin_memcpy(to, from, 8);
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

inline void fillBytes(char* to, char byte, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) to[i] = byte;
}

inline bool holdsByte(const char* text, std::size_t n, char byte) {
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] == byte) return true;
  return false;
}

inline bool equalTexts(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace console
