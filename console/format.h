#pragma once
// Format texts checked against their arguments while compiling: every
// conversion must meet a value of exactly the width the 16-bit model gives
// it, so an int or a long of the host never slips into "%d" unnoticed.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace console {

enum class ArgKind : uint8_t { Text, Signed16, Unsigned16, Signed32, Char8 };

template <class>
inline constexpr bool kUnsupportedArgument = false;

template <class T>
consteval ArgKind argKind() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                std::is_same_v<U, std::nullptr_t>)
    return ArgKind::Text;
  else if constexpr (std::is_same_v<U, int16_t>)
    return ArgKind::Signed16;
  else if constexpr (std::is_same_v<U, uint16_t>)
    return ArgKind::Unsigned16;
  else if constexpr (std::is_same_v<U, int32_t>)
    return ArgKind::Signed32;
  else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char> ||
                     std::is_same_v<U, unsigned char>)
    return ArgKind::Char8;
  else
    static_assert(kUnsupportedArgument<T>,
                  "print takes texts and integers of 8, 16 or 32 bits (int16_t, uint16_t, int32_t)");
}

// What print does with one piece of a format text, in turn: write a run
// of literal bytes, or convert the next value (%s and %-Ns, %d and %hd,
// %u, %ld, %c).
enum class PieceKind : uint8_t { Literal, Text, Signed, Unsigned, Long, Char };

// One conversion of a format text, as it starts at a '%'.
struct Conversion {
  PieceKind kind = PieceKind::Literal;  // Literal when malformed
  uint16_t width = 0;                   // field width of "%-Ns", left-aligned
  std::size_t length = 0;
};

constexpr Conversion parseConversion(const char* p) {
  Conversion c;
  const char* start = p++;
  if (*p == '-') {
    ++p;
    // Held at 10000 at most, so that no width wraps round to a small one.
    for (; *p >= '0' && *p <= '9'; ++p)
      c.width = static_cast<uint16_t>(c.width >= 1000 ? 10000 : c.width * 10 + (*p - '0'));
    if (*p != 's' || c.width == 0) return {};
  }
  if (*p == 'h' && p[1] == 'd') ++p;
  switch (*p) {
    case 'l':
      if (*++p != 'd') return {};
      c.kind = PieceKind::Long;
      break;
    case 's': c.kind = PieceKind::Text; break;
    case 'd': c.kind = PieceKind::Signed; break;
    case 'u': c.kind = PieceKind::Unsigned; break;
    case 'c': c.kind = PieceKind::Char; break;
    default: return {};
  }
  c.length = static_cast<std::size_t>(p + 1 - start);
  return c;
}

constexpr bool conversionTakes(PieceKind conversion, ArgKind kind) {
  switch (conversion) {
    case PieceKind::Text: return kind == ArgKind::Text;
    case PieceKind::Signed: return kind == ArgKind::Signed16;
    case PieceKind::Unsigned: return kind == ArgKind::Unsigned16;
    case PieceKind::Long: return kind == ArgKind::Signed32;
    case PieceKind::Char:
      return kind == ArgKind::Signed16 || kind == ArgKind::Unsigned16 || kind == ArgKind::Char8;
    case PieceKind::Literal: break;
  }
  return false;
}

constexpr bool isConversion(PieceKind kind) { return kind != PieceKind::Literal; }

// Not constexpr on purpose: reaching one of these while compiling a format
// is the compile error, and its name says what is wrong.
void formatHasUnknownConversion();
void formatConversionDoesNotMatchArgument();
void formatHasTooFewArguments();
void formatHasTooManyArguments();

// A format text cut, while compiling, into pieces, so printing never scans
// the text. A piece is one 16-bit code, so that a print's pieces are a
// handful of constants stored for the call: the kind in the top three
// bits; for a literal, its bytes in the text (ten bits) and the line feeds
// that follow them (three); for a conversion, the width of "%-Ns" (eight
// bits) and its length in the text (five).
class Piece {
 public:
  static constexpr unsigned kMaxBytes = 1023, kMaxLineFeeds = 7, kMaxWidth = 255,
                            kMaxConversionLength = 31;

  constexpr Piece() = default;
  static constexpr Piece literal(unsigned bytes, unsigned lineFeeds) {
    return Piece(static_cast<uint16_t>(bytes << 3 | lineFeeds));
  }
  static constexpr Piece conversion(PieceKind kind, unsigned width, unsigned length) {
    return Piece(static_cast<uint16_t>(static_cast<unsigned>(kind) << 13 | width << 5 | length));
  }

  constexpr PieceKind kind() const { return static_cast<PieceKind>(code_ >> 13); }
  constexpr unsigned bytes() const { return code_ >> 3 & kMaxBytes; }
  constexpr unsigned lineFeeds() const { return code_ & kMaxLineFeeds; }
  constexpr unsigned width() const { return code_ >> 5 & kMaxWidth; }
  constexpr unsigned conversionLength() const { return code_ & kMaxConversionLength; }

  constexpr uint16_t code() const { return code_; }
  static constexpr Piece fromCode(uint16_t code) { return Piece(code); }

 private:
  constexpr explicit Piece(uint16_t code) : code_(code) {}
  uint16_t code_ = 0;
};

// The cap keeps a print's pieces small enough to store for each call.
inline constexpr std::size_t kMaxPieces = 16;

void formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();
void formatHasFieldWiderThan255();
void formatHasConversionLongerThan31Characters();

// A print's pieces, stored for its call as a few words of constants.
class Pieces {
 public:
  constexpr std::size_t count() const { return count_; }
  constexpr Piece operator[](std::size_t i) const { return Piece::fromCode(codes_[i]); }
  // What the literals write, their line feeds as CR LF, and the characters
  // they count for, a line feed once.
  constexpr std::size_t literalBytes() const { return literalBytes_; }
  constexpr std::size_t literalCount() const { return literalCount_; }
  constexpr void add(Piece piece) {
    if (count_ == kMaxPieces) formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();
    codes_[count_++] = piece.code();
    if (piece.kind() == PieceKind::Literal) {
      literalBytes_ = static_cast<uint16_t>(literalBytes_ + piece.bytes() + 2 * piece.lineFeeds());
      literalCount_ = static_cast<uint16_t>(literalCount_ + piece.bytes() + piece.lineFeeds());
    }
  }

 private:
  uint16_t codes_[kMaxPieces] = {};
  uint16_t literalBytes_ = 0, literalCount_ = 0;
  uint8_t count_ = 0;
};

consteval Pieces cutFormat(const char* text) {
  Pieces out;
  for (const char* p = text; *p;) {
    if (*p == '%') {
      Conversion c = parseConversion(p);
      if (c.kind == PieceKind::Literal) formatHasUnknownConversion();
      if (c.width > Piece::kMaxWidth) formatHasFieldWiderThan255();
      if (c.length > Piece::kMaxConversionLength) formatHasConversionLongerThan31Characters();
      out.add(Piece::conversion(c.kind, c.width, static_cast<unsigned>(c.length)));
      p += c.length;
      continue;
    }
    unsigned bytes = 0, lineFeeds = 0;
    while (p[bytes] && p[bytes] != '%' && p[bytes] != '\n' && bytes < Piece::kMaxBytes) ++bytes;
    while (p[bytes + lineFeeds] == '\n' && lineFeeds < Piece::kMaxLineFeeds) ++lineFeeds;
    out.add(Piece::literal(bytes, lineFeeds));
    p += bytes + lineFeeds;
  }
  return out;
}

consteval void checkFormat(const Pieces& pieces, std::initializer_list<ArgKind> kinds) {
  const ArgKind* next = kinds.begin();
  for (std::size_t i = 0; i < pieces.count(); ++i) {
    PieceKind kind = pieces[i].kind();
    if (!isConversion(kind)) continue;
    if (next == kinds.end()) formatHasTooFewArguments();
    if (!conversionTakes(kind, *next++)) formatConversionDoesNotMatchArgument();
  }
  if (next != kinds.end()) formatHasTooManyArguments();
}

template <class... Args>
class Format {
 public:
  template <class S>
    requires std::is_convertible_v<const S&, const char*>
  consteval Format(const S& text) : text_(text), pieces_(cutFormat(text)) {
    checkFormat(pieces_, {argKind<Args>()...});
  }
  constexpr const char* text() const { return text_; }
  constexpr const Pieces& pieces() const { return pieces_; }

 private:
  const char* text_;
  Pieces pieces_;
};

// A value on its way to a conversion, its kind already checked.
union Arg {
  const char* text;
  int32_t number;
};

template <class T>
Arg makeArg(T value) {
  constexpr ArgKind kind = argKind<T>();
  if constexpr (kind == ArgKind::Text)
    return Arg{.text = value};
  else if constexpr (kind == ArgKind::Char8)
    return Arg{.number = static_cast<unsigned char>(value)};
  else
    return Arg{.number = static_cast<int32_t>(value)};
}

}  // namespace console
