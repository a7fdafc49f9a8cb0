#pragma once
// Format texts checked against their arguments while compiling: every
// conversion must meet a value of exactly the width the 16-bit model gives
// it, so an int or a long of the host never slips into "%d" unnoticed.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace console {

enum class ArgKind : uint8_t { None, Text, Signed16, Unsigned16, Signed32, Char8 };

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
// of literal text holding no line feed, end a line, or convert the next
// value (%s and %-Ns, %d and %hd, %u, %ld, %c).
enum class PieceKind : uint8_t { Literal, LineFeed, Text, Signed, Unsigned, Long, Char };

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
    while (*p >= '0' && *p <= '9') c.width = static_cast<uint16_t>(c.width * 10 + (*p++ - '0'));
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
    case PieceKind::Literal:
    case PieceKind::LineFeed: break;
  }
  return false;
}

constexpr bool isConversion(PieceKind kind) {
  return kind != PieceKind::Literal && kind != PieceKind::LineFeed;
}

// Not constexpr on purpose: reaching one of these while compiling a format
// is the compile error, and its name says what is wrong.
void formatHasUnknownConversion();
void formatConversionDoesNotMatchArgument();
void formatHasTooFewArguments();
void formatHasTooManyArguments();

// A format text cut, while compiling, into pieces, so printing never scans
// the text.
struct Piece {
  PieceKind kind = PieceKind::Literal;
  uint16_t width = 0;
  uint16_t offset = 0, length = 0;  // the literal's bytes in the text
};

// Every line feed, conversion and run of text between them is a piece. The
// cap keeps each print's pieces small enough to pass by value.
inline constexpr std::size_t kMaxPieces = 16;

void formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();

struct Pieces {
  Piece piece[kMaxPieces];
  std::size_t count = 0;
};

consteval Pieces cutFormat(const char* text) {
  Pieces out;
  auto add = [&](Piece p) {
    if (out.count == kMaxPieces) formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();
    out.piece[out.count++] = p;
  };
  for (const char* p = text; *p;) {
    if (*p == '\n') {
      add({PieceKind::LineFeed, 0, 0, 0});
      ++p;
    } else if (*p == '%') {
      Conversion c = parseConversion(p);
      if (c.kind == PieceKind::Literal) formatHasUnknownConversion();
      add({c.kind, c.width, 0, 0});
      p += c.length;
    } else {
      const char* start = p;
      while (*p && *p != '\n' && *p != '%') ++p;
      add({PieceKind::Literal, 0, static_cast<uint16_t>(start - text),
           static_cast<uint16_t>(p - start)});
    }
  }
  return out;
}

consteval void checkFormat(const Pieces& pieces, std::initializer_list<ArgKind> kinds) {
  const ArgKind* next = kinds.begin();
  for (std::size_t i = 0; i < pieces.count; ++i) {
    PieceKind kind = pieces.piece[i].kind;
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
struct Arg {
  ArgKind kind = ArgKind::None;
  const char* text = nullptr;
  int32_t number = 0;
};

template <class T>
Arg makeArg(T value) {
  constexpr ArgKind kind = argKind<T>();
  if constexpr (kind == ArgKind::Text)
    return Arg{kind, value, 0};
  else if constexpr (kind == ArgKind::Char8)
    return Arg{kind, nullptr, static_cast<unsigned char>(value)};
  else
    return Arg{kind, nullptr, static_cast<int32_t>(value)};
}

}  // namespace console
