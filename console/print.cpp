#include "print.h"

#include <limits>

namespace console {
namespace {

class Counter {
 public:
  explicit Counter(Output& out) : out_(out) {}
  void put(char c) {
    out_.put(c);
    ++count_;
  }
  void text(const char* s) {
    while (*s) put(*s++);
  }
  void decimal(uint32_t magnitude, bool negative) {
    char digits[10];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) put('-');
    while (n > 0) put(digits[--n]);
  }
  long count() const { return count_; }

 private:
  Output& out_;
  long count_ = 0;
};

void convert(Counter& out, const Conversion& c, const Arg& arg) {
  switch (c.type) {
    case 's': {
      const char* text = arg.text ? arg.text : "(null)";
      long written = 0;
      for (const char* p = text; *p; ++p, ++written) out.put(*p);
      for (; written < c.width; ++written) out.put(' ');
      break;
    }
    case 'd':
    case 'l': {
      bool negative = arg.number < 0;
      uint32_t magnitude = static_cast<uint32_t>(arg.number);
      out.decimal(negative ? 0u - magnitude : magnitude, negative);
      break;
    }
    case 'u':
      out.decimal(static_cast<uint16_t>(arg.number), false);
      break;
    case 'c':
      out.put(static_cast<char>(static_cast<uint8_t>(arg.number)));
      break;
  }
}

}  // namespace

int16_t printArgs(Output& out, const char* format, const Arg* args) {
  Counter counter(out);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      counter.put(*p);
      continue;
    }
    Conversion c = parseConversion(p);
    convert(counter, c, *args++);
    p += c.length - 1;
  }
  if (!out.endPrint()) return -1;
  long count = counter.count();
  return static_cast<int16_t>(count > std::numeric_limits<int16_t>::max()
                                  ? std::numeric_limits<int16_t>::max()
                                  : count);
}

}  // namespace console
