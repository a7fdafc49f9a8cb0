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

// One conversion of a format text, as it starts at a '%'.
struct Conversion {
  char type = 0;         // 's', 'd', 'u', 'l' (for %ld) or 'c'; 0 when malformed
  uint16_t width = 0;    // field width of "%-Ns", left-aligned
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
  if (*p == 'l') {
    if (*++p != 'd') return {};
    c.type = 'l';
  } else if (*p == 's' || *p == 'd' || *p == 'u' || *p == 'c') {
    c.type = *p;
  } else {
    return {};
  }
  c.length = static_cast<std::size_t>(p + 1 - start);
  return c;
}

constexpr bool conversionTakes(char type, ArgKind kind) {
  switch (type) {
    case 's': return kind == ArgKind::Text;
    case 'd': return kind == ArgKind::Signed16;
    case 'u': return kind == ArgKind::Unsigned16;
    case 'l': return kind == ArgKind::Signed32;
    case 'c': return kind == ArgKind::Signed16 || kind == ArgKind::Unsigned16 || kind == ArgKind::Char8;
  }
  return false;
}

// Not constexpr on purpose: reaching one of these while compiling a format
// is the compile error, and its name says what is wrong.
void formatHasUnknownConversion();
void formatConversionDoesNotMatchArgument();
void formatHasTooFewArguments();
void formatHasTooManyArguments();

// A format text cut, while compiling, into what print does in turn:
// write a run of literal text holding no line feed, end a line, or convert
// the next value. Printing then never scans the text.
struct Piece {
  char type = 0;  // 0 literal, '\n' line feed, else the conversion's type
  uint16_t width = 0;
  uint16_t offset = 0, length = 0;  // the literal's bytes in the text
};

inline constexpr std::size_t kMaxPieces = 16;

void formatHasTooManyPieces();

struct Pieces {
  Piece piece[kMaxPieces];
  std::size_t count = 0;
};

consteval Pieces cutFormat(const char* text) {
  Pieces out;
  auto add = [&](Piece p) {
    if (out.count == kMaxPieces) formatHasTooManyPieces();
    out.piece[out.count++] = p;
  };
  for (const char* p = text; *p;) {
    if (*p == '\n') {
      add({'\n', 0, 0, 0});
      ++p;
    } else if (*p == '%') {
      Conversion c = parseConversion(p);
      if (c.type == 0) formatHasUnknownConversion();
      add({c.type, c.width, 0, 0});
      p += c.length;
    } else {
      const char* start = p;
      while (*p && *p != '\n' && *p != '%') ++p;
      add({0, 0, static_cast<uint16_t>(start - text), static_cast<uint16_t>(p - start)});
    }
  }
  return out;
}

consteval void checkFormat(const Pieces& pieces, std::initializer_list<ArgKind> kinds) {
  const ArgKind* next = kinds.begin();
  for (std::size_t i = 0; i < pieces.count; ++i) {
    char type = pieces.piece[i].type;
    if (type == 0 || type == '\n') continue;
    if (next == kinds.end()) formatHasTooFewArguments();
    if (!conversionTakes(type, *next++)) formatConversionDoesNotMatchArgument();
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
