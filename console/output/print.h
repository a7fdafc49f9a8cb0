#pragma once
// Formatted output at the widths of the 16-bit model. Conversions:
//   %s, %-Ns   text (a null text prints "(null)"), the latter left-aligned
//   %d, %hd    int16_t      %u  uint16_t      %ld  int32_t
//   %c         one byte, the low 8 bits of an 8- or 16-bit value
// Gives the count of characters produced (a line feed counts once), or -1
// when a write failed. The format is checked against the values while
// compiling (format.h).
#include <cstdint>
#include <type_traits>

#include "console/output/format.h"
#include "console/output/output.h"
#include "console/output/standard_output.h"
#include "console/signals/ending_signals.h"

namespace console {

// One print: the format's pieces in turn, each literal as it stands and
// each conversion with the next of `args`.
int16_t printPieces(Output& out, const char* text, const Pieces& pieces, const Arg* args);

template <class... Args>
int16_t printTo(Output& out, const Format<std::type_identity_t<Args>...>& format, Args... args) {
  const Arg list[sizeof...(Args) + 1] = {makeArg(args)...};
  return printPieces(out, format.text(), format.pieces(), list);
}

}  // namespace console

template <class... Args>
int16_t print(const console::Format<std::type_identity_t<Args>...>& format, Args... args) {
  console::catchProgramSignals();
  return console::printTo<Args...>(console::standardOutput(), format, args...);
}
