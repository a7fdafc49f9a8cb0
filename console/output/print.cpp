/*
 * Walks a format's pieces in order, sends their characters to the Output through one Printed, and
 * adds them up on the way. Literals are read from the format text, while conversions take the next
 * argument. The walk runs between beginPrint and endPrint, and endPrint's answer decides whether
 * the caller gets the count or -1.
 */
#include "console/output/print.h"

#include <charconv>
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
    if (piece.kind == PieceKind::Lines)
      out_.lines(text, piece.span);
    else
      out_.out(text, piece.span);
    count_ += piece.span;
  }
  // A text left-aligned in a field `width` wide; a longer one whole.
  void text(const char* value, std::size_t width) {
    // A line feed inside the value counts as one column: "a\nb" in a field of 6 gets 3 blanks.
    const std::size_t length = std::strlen(value);
    out_.value(value, length);
    // The sizes are unsigned, so the comparison must come first: length 10 in width 8 would
    // otherwise wrap to a huge number of blanks.
    const std::size_t blanks = length < width ? width - length : 0;
    out_.pad(blanks);
    count_ += static_cast<long>(length + blanks);
  }
  void character(uint8_t code) {
    const char c = static_cast<char>(code);
    out_.value(&c, 1);
    ++count_;
  }
  void decimal(int32_t value) {
    // Eleven characters just hold the longest value, -2147483648; to_chars adds no NUL, so the
    // length comes from its end pointer.
    char digits[11];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto n = static_cast<std::size_t>(end - digits);
    out_.out(digits, n);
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
    case PieceKind::Long: return out.decimal(arg.number);
    // Narrowing to 16 bits first keeps the result within 0 to 65535, whatever the upper bits hold.
    case PieceKind::Unsigned: return out.decimal(static_cast<uint16_t>(arg.number));
    case PieceKind::Char: return out.character(static_cast<uint8_t>(arg.number));
    case PieceKind::Literal:
    case PieceKind::Lines: return;
  }
}

}  // namespace

int16_t printPieces(Output& out, const char* text, const Pieces& pieces, const Arg* args) {
  out.beginPrint();
  Printed printed(out);
  for (std::size_t i = 0; i < pieces.count; ++i) {
    // The span moves the text past a conversion's own characters too, so the next literal starts
    // in the right place.
    const Piece& piece = pieces.piece[i];
    if (isConversion(piece.kind))
      convert(printed, piece, *args++);
    else
      printed.literal(text, piece);
    text += piece.span;
  }
  if (!out.endPrint()) return -1;
  constexpr long kMost = std::numeric_limits<int16_t>::max();
  // A count past the range stops at 32767; a plain cast of 40000 would turn negative and look like
  // a failure.
  return static_cast<int16_t>(printed.count() > kMost ? kMost : printed.count());
}

}  // namespace console
