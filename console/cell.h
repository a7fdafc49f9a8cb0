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

// Whether `code` goes to a terminal as it stands.
inline bool showsAsItIs(uint8_t code) { return code >= 32 && code < 127; }

}  // namespace console
