#pragma once
#include <cstdint>
#include <string_view>

namespace console {

// The bytes that show one code as one visible character in one cell,
// never as a raw control byte, so what is shown cannot drive the
// terminal: printable ASCII as it is; control codes and DEL as their
// Unicode control pictures on a UTF-8 terminal, '?' elsewhere; 128..159,
// the C1 controls, as the replacement mark ('?' elsewhere); 160..255 as
// Latin-1 letters.
struct CellBytes {
  char bytes[3] = {};
  uint8_t length = 0;
  std::string_view view() const { return {bytes, length}; }
};
CellBytes cellFor(uint8_t code, bool utf8);

// The bytes a value a program prints (a character, a text it was given)
// goes to a terminal as: as it stands, but a byte that would drive the
// terminal, and 128..255, drawn as its cell.
CellBytes printedValue(uint8_t code, bool utf8);

// Whether `code` goes to a terminal as it stands.
inline bool showsAsItIs(uint8_t code) { return code >= 32 && code < 127; }

// Whether a byte sent as it stands would change the terminal's state or
// make it answer: ESC and the C1 controls start control sequences, ENQ
// asks for an answerback, SO and SI switch the character set.
inline bool drivesTheTerminal(uint8_t code) {
  return code == 5 || code == 14 || code == 15 || code == 27 || (code >= 128 && code < 160);
}

}  // namespace console
