#include "print.h"

namespace console {

// The ways out of the buffer a print fills, apart from its fast path so
// that the cursor can stay in a register: each takes the cursor and gives
// it back.
[[gnu::cold]] char* writeAcross(Output& out, char* at, const char* from, std::size_t n) {
  out.filledTo(at);
  out.writeAcross(from, n);
  return out.freeStart();
}

char* draw(Output& out, char* at, uint8_t byte) {
  out.filledTo(at);
  out.drawValue(byte);
  return out.freeStart();
}

int16_t printLiteralsAcross(Output& out, const char* text, const Pieces& pieces) {
  PrintWriter writer(out);
  const std::size_t count = pieces.count();
  for (std::size_t i = 0; i < count; ++i) {
    const Piece piece = pieces[i];
    writer.literal(text, piece);
    text += piece.bytes() + piece.lineFeeds();
  }
  writer.done();
  return printResult(out, writer.count());
}

}  // namespace console
