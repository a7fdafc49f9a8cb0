#pragma once
// The work of one print, inline at each call, so that the compiler knows
// the format's pieces there and makes straight code of them.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "bytes.h"
#include "format.h"
#include "output.h"

namespace console {

// The line feeds a literal can end with, as CR LF, and more: where the
// buffer has room to spare a fixed run of them is copied, of which only
// the first are kept.
inline constexpr char kLineFeedRun[16] = {'\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n',
                                          '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n'};
static_assert(sizeof kLineFeedRun >= 2 * Piece::kMaxLineFeeds);
// Blanks for a field, likewise copied as a fixed run where there is room.
inline constexpr char kBlankRun[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// A literal copied to `at`, which has room for its bytes and a line-feed
// run more; gives where it ends.
inline char* copyLiteral(char* at, const char* text, const Piece piece) {
  copyBytes(at, text, piece.bytes());
  __builtin_memcpy(at + piece.bytes(), kLineFeedRun, sizeof kLineFeedRun);
  return at + piece.bytes() + 2 * piece.lineFeeds();
}
static_assert(kMaxPieces * (Piece::kMaxBytes + Piece::kMaxLineFeeds) <= INT16_MAX);

// The ways out of the buffer a print fills, apart from its fast path so
// that the cursor can stay in a register: each takes the cursor and gives
// it back.
char* writeAcross(Output& out, char* at, const char* from, std::size_t n);
char* draw(Output& out, char* at, uint8_t byte);

// The bytes of a text up to its end or its first line feed.
inline std::size_t runBeforeLineFeed(const char* text) {
  std::size_t n = 0;
  for (;;) {
    auto c = static_cast<unsigned char>(text[n]);
    if (c > '\n') {
      ++n;  // the common case first: one test a byte
    } else if (c == '\0' || c == '\n') {
      return n;
    } else {
      ++n;
    }
  }
}

// Writes one print's bytes into the output's buffer through a cursor of its
// own, held apart from the output so the compiler keeps it in a register:
// a byte stored through a char pointer could be any member of the output.
// Counts the characters produced, a line feed once.
class PrintWriter {
 public:
  explicit PrintWriter(Output& out)
      : out_(out), at_(out.freeStart()), end_(out.bufferEnd()), asTheyAre_(out.valuesAsTheyAre()) {}
  PrintWriter(const PrintWriter&) = delete;
  PrintWriter& operator=(const PrintWriter&) = delete;
  void done() { out_.filledTo(at_); }

  // Bytes that stand as they are: literal text, digits, blanks.
  std::size_t room() const { return static_cast<std::size_t>(end_ - at_); }
  void bytes(const char* from, std::size_t n) {
    if (n <= room()) {
      copyBytes(at_, from, n);
      at_ += n;
    } else {
      at_ = writeAcross(out_, at_, from, n);
    }
  }
  // A literal of the format: its bytes, then its line feeds.
  void literal(const char* text, const Piece& piece) {
    count_ += static_cast<long>(piece.bytes() + piece.lineFeeds());
    if (piece.bytes() + sizeof kLineFeedRun <= room()) {
      at_ = copyLiteral(at_, text, piece);
    } else {
      bytes(text, piece.bytes());
      bytes(kLineFeedRun, 2 * piece.lineFeeds());
    }
  }
  // A NUL-terminated value left-aligned in a field `width` wide (0: no
  // field). Where the buffer has room to spare, blanks go in after the
  // value as one fixed run of them, of which only what the field needs is
  // kept.
  void field(const char* value, std::size_t width) {
    std::size_t length;
    if (!asTheyAre_) {
      length = drawnText(value);
    } else if (std::size_t n = runBeforeLineFeed(value); value[n] != '\0') {
      length = text(value);  // a line feed inside: the general way
    } else if (width <= sizeof kBlankRun && n + sizeof kBlankRun <= room()) {
      copyBytes(at_, value, n);
      __builtin_memcpy(at_ + n, kBlankRun, sizeof kBlankRun);
      const std::size_t shown = n < width ? width : n;
      at_ += shown;
      count_ += static_cast<long>(shown);
      return;
    } else {
      bytes(value, n);
      count_ += static_cast<long>(n);
      length = n;
    }
    blanks(static_cast<long>(width) - static_cast<long>(length));
  }
  // A NUL-terminated value; gives its length.
  std::size_t text(const char* value) {
    if (!asTheyAre_) return drawnText(value);
    std::size_t length = 0;
    for (;;) {
      std::size_t n = runBeforeLineFeed(value);
      bytes(value, n);
      length += n;
      value += n;
      if (*value == '\0') break;
      bytes("\r\n", 2);
      ++length;
      ++value;
    }
    count_ += static_cast<long>(length);
    return length;
  }
  // One byte of a value.
  void valueByte(char byte) {
    ++count_;
    if (!asTheyAre_) {
      draw(static_cast<uint8_t>(byte));
    } else if (byte == '\n') {
      bytes("\r\n", 2);
    } else {
      bytes(&byte, 1);
    }
  }
  void blanks(long n) {
    constexpr long kRun = sizeof kBlankRun;
    if (n <= 0) return;
    count_ += n;
    for (; n > kRun; n -= kRun) bytes(kBlankRun, kRun);
    bytes(kBlankRun, static_cast<std::size_t>(n));
  }
  void decimal(uint32_t magnitude, bool negative) {
    // Two digits a step, from a table of "00" to "99".
    static constexpr auto kPairs = [] {
      struct {
        char digits[200];
      } pairs{};
      for (int i = 0; i < 100; ++i) {
        pairs.digits[2 * i] = static_cast<char>('0' + i / 10);
        pairs.digits[2 * i + 1] = static_cast<char>('0' + i % 10);
      }
      return pairs;
    }();
    char digits[11];
    char* start = digits + sizeof digits;
    while (magnitude >= 100) {
      start -= 2;
      copyBytes(start, kPairs.digits + 2 * (magnitude % 100), 2);
      magnitude /= 100;
    }
    if (magnitude >= 10) {
      start -= 2;
      copyBytes(start, kPairs.digits + 2 * magnitude, 2);
    } else {
      *--start = static_cast<char>('0' + magnitude);
    }
    if (negative) *--start = '-';
    auto n = static_cast<std::size_t>(digits + sizeof digits - start);
    count_ += static_cast<long>(n);
    bytes(start, n);
  }
  long count() const { return count_; }

 private:
  std::size_t drawnText(const char* value) {
    std::size_t n = 0;
    for (; value[n]; ++n) draw(static_cast<uint8_t>(value[n]));
    count_ += static_cast<long>(n);
    return n;
  }
  void draw(uint8_t byte) { at_ = console::draw(out_, at_, byte); }

  Output& out_;
  char* at_;
  char* const end_;
  const bool asTheyAre_;
  long count_ = 0;
};

inline void convert(PrintWriter& out, const Piece& c, const Arg& arg) {
  switch (c.kind()) {
    case PieceKind::Text:
      out.field(arg.text ? arg.text : "(null)", c.width());
      break;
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
    case PieceKind::Char:
      out.valueByte(static_cast<char>(static_cast<uint8_t>(arg.number)));
      break;
    case PieceKind::Literal: break;
  }
}

// What a print gives: the characters produced, or -1 when a write failed.
inline int16_t printResult(Output& out, long count) {
  if (!out.endPrint()) return -1;
  return static_cast<int16_t>(count > std::numeric_limits<int16_t>::max()
                                  ? std::numeric_limits<int16_t>::max()
                                  : count);
}

// One piece of a format; gives the text and arguments past it.
[[gnu::always_inline]] inline void printPiece(PrintWriter& writer, const char*& text,
                                              const Piece piece, const Arg*& args) {
  if (piece.kind() == PieceKind::Literal) {
    writer.literal(text, piece);
    text += piece.bytes() + piece.lineFeeds();
  } else {
    convert(writer, piece, *args++);
    text += piece.conversionLength();
  }
}

}  // namespace console
