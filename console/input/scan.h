#pragma once
// Formatted reads at the widths of the 16-bit model: one value from
// standard input under one conversion, stored into a target of exactly the
// width the conversion stores, which the compiler checks:
//   %c          char, signed char or unsigned char: the next character
//   %hd, %d     int16_t    %u  uint16_t    %ld  int32_t
// A target is a pointer, or a LittleEndian view into shared storage.
// Gives 1 when a value was stored, 0 when the input does not start a
// number (nothing stored, the refused character still pending), -1 when
// input ended first.
#include <cstdint>
#include <type_traits>

#include "console/input/input_stream.h"
#include "console/input/little_endian.h"
#include "console/input/reader_turn.h"
#include "console/signals/ending_signals.h"

namespace console {

enum class ScanKind : uint8_t { Char, Short, Int, Unsigned, Long };

void scanFormatIsNotOneOfTheFive();
void scanTargetHasTheWrongWidth();

consteval bool sameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

consteval ScanKind scanKindOf(const char* text) {
  if (sameText(text, "%c")) return ScanKind::Char;
  if (sameText(text, "%hd")) return ScanKind::Short;
  if (sameText(text, "%d")) return ScanKind::Int;
  if (sameText(text, "%u")) return ScanKind::Unsigned;
  if (!sameText(text, "%ld")) scanFormatIsNotOneOfTheFive();
  return ScanKind::Long;
}

template <class T>
consteval bool scanStoresInto(ScanKind kind) {
  switch (kind) {
    case ScanKind::Char:
      return std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
             std::is_same_v<T, unsigned char>;
    case ScanKind::Short:
    case ScanKind::Int: return std::is_same_v<T, int16_t>;
    case ScanKind::Unsigned: return std::is_same_v<T, uint16_t>;
    case ScanKind::Long: return std::is_same_v<T, int32_t>;
  }
  return false;
}

template <class T>
class ScanFormat {
 public:
  template <class S>
    requires std::is_convertible_v<const S&, const char*>
  consteval ScanFormat(const S& text) : kind_(scanKindOf(text)) {
    if (!scanStoresInto<T>(kind_)) scanTargetHasTheWrongWidth();
  }
  constexpr ScanKind kind() const { return kind_; }

 private:
  ScanKind kind_;
};

// What a target holds.
template <class Target>
struct TargetOf;
template <class T>
struct TargetOf<T*> {
  using type = T;
  static void store(T* target, T value) { *target = value; }
};
template <class T>
struct TargetOf<LittleEndian<T>> {
  using type = T;
  static void store(LittleEndian<T> target, T value) { target.set(value); }
};

struct ScanValue {
  int16_t result;
  int32_t value;  // when result is 1
};

ScanValue scanValue(InputStream& in, ScanKind kind);

template <class Target>
int16_t scanFrom(InputStream& in, ScanFormat<typename TargetOf<Target>::type> format,
                 Target target) {
  using T = typename TargetOf<Target>::type;
  ScanValue v = scanValue(in, format.kind());
  // The value's low bytes, as many as the target is wide.
  if (v.result == 1) TargetOf<Target>::store(target, static_cast<T>(v.value));
  return v.result;
}

// Named as the programs know it; qualified, so it never meets the C one.
template <class Target>
int16_t scanf(ScanFormat<typename TargetOf<Target>::type> format, Target target) {
  catchProgramSignals();
  ReaderTurn turn;
  return scanFrom(standardInput(), format, target);
}

}  // namespace console
