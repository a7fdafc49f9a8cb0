#include "print.h"

#include <limits>

namespace console {
namespace {

// Writes text and counts the characters produced (a line feed once).
class Counter {
 public:
  explicit Counter(Output& out) : out_(out) {}
  // A NUL-terminated value; gives its length.
  std::size_t text(const char* value) {
    std::size_t length = out_.writeText(value);
    count_ += static_cast<long>(length);
    return length;
  }
  // A value's bytes, which may hold anything.
  void value(const char* text, std::size_t length) {
    out_.writeValue(text, length);
    count_ += static_cast<long>(length);
  }
  // Text that holds no line feed.
  void literal(const char* text, std::size_t length) {
    out_.writeLiteral(text, length);
    count_ += static_cast<long>(length);
  }
  void lineFeed() {
    out_.writeLiteral("\r\n", 2);
    ++count_;
  }
  void blanks(long n) {
    static const char kBlanks[] = "                                ";
    for (; n > 0; n -= 32) literal(kBlanks, static_cast<std::size_t>(n < 32 ? n : 32));
  }
  void decimal(uint32_t magnitude, bool negative) {
    char digits[11];
    char* start = digits + sizeof digits;
    do {
      *--start = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--start = '-';
    literal(start, static_cast<std::size_t>(digits + sizeof digits - start));
  }
  long count() const { return count_; }

 private:
  Output& out_;
  long count_ = 0;
};

void convert(Counter& out, const Piece& c, const Arg& arg) {
  switch (c.kind) {
    case PieceKind::Text: {
      std::size_t length = out.text(arg.text ? arg.text : "(null)");
      out.blanks(static_cast<long>(c.width) - static_cast<long>(length));
      break;
    }
    case PieceKind::Signed:
    case PieceKind::Long: {
      bool negative = arg.number < 0;
      uint32_t magnitude = static_cast<uint32_t>(arg.number);
      out.decimal(negative ? 0u - magnitude : magnitude, negative);
      break;
    }
    case PieceKind::Unsigned:
      out.decimal(static_cast<uint16_t>(arg.number), false);
      break;
    case PieceKind::Char: {
      char byte = static_cast<char>(static_cast<uint8_t>(arg.number));
      out.value(&byte, 1);
      break;
    }
    case PieceKind::Literal:
    case PieceKind::LineFeed: break;
  }
}

}  // namespace

int16_t printArgs(Output& out, const char* text, const Pieces& pieces, const Arg* args) {
  out.beginPrint();
  Counter counter(out);
  for (std::size_t i = 0; i < pieces.count; ++i) {
    const Piece& piece = pieces.piece[i];
    if (piece.kind == PieceKind::Literal) {
      counter.literal(text + piece.offset, piece.length);
    } else if (piece.kind == PieceKind::LineFeed) {
      counter.lineFeed();
    } else {
      convert(counter, piece, *args++);
    }
  }
  if (!out.endPrint()) return -1;
  long count = counter.count();
  return static_cast<int16_t>(count > std::numeric_limits<int16_t>::max()
                                  ? std::numeric_limits<int16_t>::max()
                                  : count);
}

}  // namespace console
