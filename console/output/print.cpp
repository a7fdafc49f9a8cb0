#include "console/output/print.h"

#include <limits>

namespace console {
namespace {

constexpr char kBlanks[] = "                                ";
constexpr std::size_t kBlankRun = sizeof kBlanks - 1;
constexpr char kLineFeeds[] = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
constexpr std::size_t kLineFeedRun = (sizeof kLineFeeds - 1) / 2;

// The characters one print produces, counted as they go into the output:
// a line feed once, though it leaves as CR LF.
class Printed {
 public:
  explicit Printed(Output& out) : out_(out) {}

  void literal(const char* text, const Piece& piece) {
    out_.put(text, piece.bytes);
    if (piece.lineFeeds > 0) lineFeeds(piece.lineFeeds);
    count_ += piece.span;
  }
  // A text left-aligned in a field `width` wide; a longer one whole.
  void text(const char* value, std::size_t width) {
    std::size_t length = out_.putText(value);
    count_ += length;
    for (std::size_t blanks = length < width ? width - length : 0; blanks > 0;) {
      std::size_t run = blanks < kBlankRun ? blanks : kBlankRun;
      out_.put(kBlanks, run);
      blanks -= run;
      count_ += run;
    }
  }
  void character(uint8_t code) {
    out_.putCharacter(code);
    ++count_;
  }
  void decimal(uint32_t magnitude, bool negative) {
    char digits[11];
    char* start = digits + sizeof digits;
    do *--start = static_cast<char>('0' + magnitude % 10);
    while ((magnitude /= 10) != 0);
    if (negative) *--start = '-';
    auto n = static_cast<std::size_t>(digits + sizeof digits - start);
    out_.put(start, n);
    count_ += n;
  }
  long count() const { return count_; }

 private:
  void lineFeeds(std::size_t n) {
    for (; n > kLineFeedRun; n -= kLineFeedRun) out_.put(kLineFeeds, 2 * kLineFeedRun);
    out_.put(kLineFeeds, 2 * n);
  }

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
