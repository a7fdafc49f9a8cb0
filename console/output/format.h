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
// of literal bytes as they stand, or one with line feeds (Lines: each goes
// out as CR LF), or convert the next value (%s and %-Ns, %d and %hd, %u,
// %ld, %c).
enum class PieceKind : uint8_t { Literal, Lines, Text, Signed, Unsigned, Long, Char };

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
    case PieceKind::Literal:
    case PieceKind::Lines: break;
  }
  return false;
}

constexpr bool isConversion(PieceKind kind) {
  return kind != PieceKind::Literal && kind != PieceKind::Lines;
}

// Not constexpr on purpose: reaching one of these while compiling a format
// is the compile error, and its name says what is wrong.
void formatHasUnknownConversion();
// One for each conversion, naming the type it takes: an argument of
// another type needs a cast, print("%d", static_cast<int16_t>(x + 1)).
void formatConversionDoesNotMatchArgument_percentS_takes_a_text();
void formatConversionDoesNotMatchArgument_percentD_takes_int16_t();
void formatConversionDoesNotMatchArgument_percentU_takes_uint16_t();
void formatConversionDoesNotMatchArgument_percentLD_takes_int32_t();
void formatConversionDoesNotMatchArgument_percentC_takes_a_char_int16_t_or_uint16_t();
void formatHasTooFewArguments();
void formatHasTooManyArguments();

// One piece of a format text, cut while compiling: a literal's bytes up
// to the next conversion, or one conversion with its field width.
struct Piece {
  static constexpr unsigned kMaxWidth = 255, kMaxConversionLength = 31;

  PieceKind kind = PieceKind::Literal;
  uint8_t width = 0;  // of "%-Ns", left-aligned
  uint16_t span = 0;  // the characters of the format text it stands for
};

// The cap keeps a format's pieces small enough to copy for each call.
inline constexpr std::size_t kMaxPieces = 16;

void formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();
void formatHasFieldWiderThan255();
void formatHasConversionLongerThan31Characters();

struct Pieces {
  Piece piece[kMaxPieces];
  std::size_t count = 0;

  constexpr void add(Piece p) {
    if (count == kMaxPieces) formatHasMoreThan16Pieces_splitTheTextIntoTwoPrints();
    piece[count++] = p;
  }
};

consteval Pieces cutFormat(const char* text) {
  Pieces out;
  for (const char* p = text; *p;) {
    Piece piece;
    if (*p == '%') {
      Conversion c = parseConversion(p);
      if (c.kind == PieceKind::Literal) formatHasUnknownConversion();
      if (c.width > Piece::kMaxWidth) formatHasFieldWiderThan255();
      if (c.length > Piece::kMaxConversionLength) formatHasConversionLongerThan31Characters();
      piece.kind = c.kind;
      piece.width = static_cast<uint8_t>(c.width);
      piece.span = static_cast<uint16_t>(c.length);
    } else {
      for (; p[piece.span] && p[piece.span] != '%' && piece.span < UINT16_MAX; ++piece.span)
        if (p[piece.span] == '\n') piece.kind = PieceKind::Lines;
    }
    out.add(piece);
    p += piece.span;
  }
  return out;
}

constexpr void conversionMismatch(PieceKind conversion) {
  switch (conversion) {
    case PieceKind::Text: return formatConversionDoesNotMatchArgument_percentS_takes_a_text();
    case PieceKind::Signed: return formatConversionDoesNotMatchArgument_percentD_takes_int16_t();
    case PieceKind::Unsigned: return formatConversionDoesNotMatchArgument_percentU_takes_uint16_t();
    case PieceKind::Long: return formatConversionDoesNotMatchArgument_percentLD_takes_int32_t();
    case PieceKind::Char:
      return formatConversionDoesNotMatchArgument_percentC_takes_a_char_int16_t_or_uint16_t();
    case PieceKind::Literal:
    case PieceKind::Lines: return;
  }
}

consteval void checkFormat(const Pieces& pieces, std::initializer_list<ArgKind> kinds) {
  const ArgKind* next = kinds.begin();
  for (std::size_t i = 0; i < pieces.count; ++i) {
    PieceKind kind = pieces.piece[i].kind;
    if (!isConversion(kind)) continue;
    if (next == kinds.end()) formatHasTooFewArguments();
    if (!conversionTakes(kind, *next++)) conversionMismatch(kind);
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
