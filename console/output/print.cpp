#include "console/output/print.h"

#include <cstring>
#include <limits>

namespace console {
namespace {

// The characters one print produces, counted as they go into the output:
// a line feed once, though it leaves as CR LF.
class Printed {
 public:
  explicit Printed(Output& out) : out_(out) {}

  void literal(const char* text, const Piece& piece) {
    out_.out(text, piece.span);
    count_ += piece.span;
  }
  // A text left-aligned in a field `width` wide; a longer one whole.
  void text(const char* value, std::size_t width) {
    const std::size_t length = std::strlen(value);
    out_.value(value, length);
    const std::size_t blanks = length < width ? width - length : 0;
    out_.pad(blanks);
    count_ += static_cast<long>(length + blanks);
  }
  void character(uint8_t code) {
    const char c = static_cast<char>(code);
    out_.value(&c, 1);
    ++count_;
  }
  void decimal(uint32_t magnitude, bool negative) {
    char digits[11];
    char* start = digits + sizeof digits;
    do *--start = static_cast<char>('0' + magnitude % 10);
    while ((magnitude /= 10) != 0);
    if (negative) *--start = '-';
    const auto n = static_cast<std::size_t>(digits + sizeof digits - start);
    out_.out(start, n);
    count_ += static_cast<long>(n);
  }
  long count() const { return count_; }

 private:
  Output& out_;
  long count_ = 0;
};

void convert(Printed& out, const Piece& piece, const Arg& arg) {
  switch (piece.kind) {
    case PieceKind::Text: return out.text(arg.text ? arg.text : "(null)", piece.width);
    case PieceKind::Signed:
    case PieceKind::Long: {
      bool negative = arg.number < 0;
      auto magnitude = static_cast<uint32_t>(arg.number);
      return out.decimal(negative ? 0u - magnitude : magnitude, negative);
    }
    case PieceKind::Unsigned: return out.decimal(static_cast<uint16_t>(arg.number), false);
    case PieceKind::Char: return out.character(static_cast<uint8_t>(arg.number));
    case PieceKind::Literal: return;
  }
}

}  // namespace

int16_t printPieces(Output& out, const char* text, const Pieces& pieces, const Arg* args) {
  out.beginPrint();
  Printed printed(out);
  for (std::size_t i = 0; i < pieces.count; ++i) {
    const Piece& piece = pieces.piece[i];
    if (piece.kind == PieceKind::Literal)
      printed.literal(text, piece);
    else
      convert(printed, piece, *args++);
    text += piece.span;
  }
  if (!out.endPrint()) return -1;
  constexpr long kMost = std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(printed.count() > kMost ? kMost : printed.count());
}

}  // namespace console
