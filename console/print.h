#pragma once
// Formatted output at the widths of the 16-bit model. Conversions:
//   %s, %-Ns   text (a null text prints "(null)"), the latter left-aligned
//   %d, %hd    int16_t      %u  uint16_t      %ld  int32_t
//   %c         one byte, the low 8 bits of an 8- or 16-bit value
// Gives the count of characters produced (a line feed counts once), or -1
// when a write failed.
#include <cstdint>
#include <type_traits>

#include "bytes.h"
#include "format.h"
#include "output.h"
#include "print_writer.h"

namespace console {

// A format without conversions, once its print has begun, where it may
// meet the end of the buffer.
int16_t printLiteralsAcross(Output& out, const char* text, const Pieces& pieces);

// A format without conversions: short enough to be made at each call, so
// that the compiler fills in the format's pieces.
inline int16_t printLiterals(Output& out, const char* text, const Pieces& pieces) {
  out.beginPrint();
  char* at = out.freeStart();
  if (pieces.literalBytes() + sizeof kLineFeedRun > static_cast<std::size_t>(out.bufferEnd() - at))
    return printLiteralsAcross(out, text, pieces);
  for (std::size_t i = 0, count = pieces.count(); i < count; ++i) {
    const Piece piece = pieces[i];
    at = copyLiteral(at, text, piece);
    text += piece.bytes() + piece.lineFeeds();
  }
  out.filledTo(at);
  return out.endPrint() ? static_cast<int16_t>(pieces.literalCount()) : int16_t{-1};
}

// A format with conversions. Inline, with the loop over the pieces
// unrolled: for a format written at the call, the compiler knows its
// pieces and makes straight code for just those. (A format made elsewhere
// and passed in would keep all sixteen copies of the loop's body.)
[[gnu::always_inline]] inline int16_t printArgs(Output& out, const char* text,
                                               const Pieces& pieces, const Arg* args) {
  out.beginPrint();
  PrintWriter writer(out);
#pragma GCC unroll 16
  for (std::size_t i = 0; i < pieces.count(); ++i) printPiece(writer, text, pieces[i], args);
  writer.done();
  return printResult(out, writer.count());
}

// The format by reference, and every step inline: the format written at
// the call is a constant there, which the compiler uses whole.
template <class... Args>
[[gnu::always_inline]] inline int16_t printTo(Output& out,
                                              const Format<std::type_identity_t<Args>...>& format,
                                              Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return printLiterals(out, format.text(), format.pieces());
  } else {
    const Arg list[] = {makeArg(args)...};
    return printArgs(out, format.text(), format.pieces(), list);
  }
}

}  // namespace console

template <class... Args>
[[gnu::always_inline]] inline int16_t print(
    const console::Format<std::type_identity_t<Args>...>& format, Args... args) {
  return console::printTo<Args...>(console::standardOutput(), format, args...);
}
