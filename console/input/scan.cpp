/*
 * Reads one number or character from the text input. The result's first field is 1 for a value, 0
 * when no digit starts the number and -1 at the end of input; the character that stops a number is
 * given back.
 */
#include "console/input/scan.h"

namespace console {
namespace {

constexpr int kEnd = InputStream::kEnd;
constexpr uint32_t kMagnitudeMax = 4294967295u;

bool isBlank(int c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

ScanValue scanNumber(InputStream& in) {
  int c;
  do c = in.get();
  while (isBlank(c));
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = in.get();
  }
  if (c == kEnd) return {-1, 0};
  if (!isDigit(c)) {
    in.unget(c);  // refused: it stays pending; a sign does not
    return {0, 0};
  }
  uint32_t magnitude = 0;
  for (; isDigit(c); c = in.get()) {
    uint32_t digit = static_cast<uint32_t>(c - '0');
    // Tests before multiplying: after 429496729 a digit 5 still fits, but for 6 the limit is
    // 429496728, so the value is clamped.
    if (magnitude > (kMagnitudeMax - digit) / 10) {
      // Past 32 bits: this digit ends the number and what follows stays.
      return {1, negative ? INT32_MIN : INT32_MAX};
    }
    magnitude = magnitude * 10 + digit;
  }
  in.unget(c);
  // Negating unsigned avoids signed overflow; magnitudes past 2147483647 wrap, so 4294967295 gives
  // -1.
  return {1, static_cast<int32_t>(negative ? 0u - magnitude : magnitude)};
}

}  // namespace

ScanValue scanValue(InputStream& in, ScanKind kind) {
  if (kind != ScanKind::Char) return scanNumber(in);
  int c = in.get();
  if (c == kEnd) return {-1, 0};
  return {1, c};
}

}  // namespace console
