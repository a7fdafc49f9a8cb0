#pragma once
// Formatted output at the widths of the 16-bit model. Conversions:
//   %s, %-Ns   text (a null text prints "(null)"), the latter left-aligned
//   %d, %hd    int16_t      %u  uint16_t      %ld  int32_t
//   %c         one byte, the low 8 bits of an 8- or 16-bit value
// Gives the count of characters produced (a line feed counts once), or -1
// when a write failed.
#include <cstdint>
#include <type_traits>

#include "format.h"
#include "output.h"

namespace console {

int16_t printArgs(Output& out, const char* text, const Pieces& pieces, const Arg* args);
// A format without conversions, which needs far less of print's work.
int16_t printLiterals(Output& out, const char* text, const Pieces& pieces);

// The format by reference: it is a constant the compiler keeps whole,
// never copied for a call.
template <class... Args>
int16_t printTo(Output& out, const Format<std::type_identity_t<Args>...>& format, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return printLiterals(out, format.text(), format.pieces());
  } else {
    const Arg list[] = {makeArg(args)...};
    return printArgs(out, format.text(), format.pieces(), list);
  }
}

}  // namespace console

template <class... Args>
int16_t print(const console::Format<std::type_identity_t<Args>...>& format, Args... args) {
  return console::printTo<Args...>(console::standardOutput(), format, args...);
}
