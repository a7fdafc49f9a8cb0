#pragma once
#include <cstddef>
#include <cstdint>

namespace console {

// What a program reads is one byte a character, in Latin-1: a character
// beyond U+00FF is one '?'. The Windows console gives characters in
// UTF-16, where one beyond U+FFFF comes as two halves.

// The byte of a character up to U+FFFF.
constexpr uint8_t latin1Of(uint16_t character) {
  return character <= 0xFF ? static_cast<uint8_t>(character) : uint8_t{'?'};
}

// Whether `unit` is the second half of a character whose first half came
// just before it (`before`): the pair is one character. A half that comes
// alone is a character of its own.
constexpr bool secondHalfOf(uint16_t before, uint16_t unit) {
  return before >= 0xD800 && before <= 0xDBFF && unit >= 0xDC00 && unit <= 0xDFFF;
}

// The characters of `n` UTF-16 units into `into` (n bytes at most), and
// how many bytes they made. `before` is the unit before the first, and
// becomes the last: a pair cut between two calls is still one character.
std::size_t latin1Of(const uint16_t* units, std::size_t n, uint8_t* into, uint16_t& before);

}  // namespace console
