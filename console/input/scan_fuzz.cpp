// Fuzzing the formatted reader: random input, cut into random reads, met by
// a random sequence of conversions. Every result is 1, 0 or -1; a store
// touches its target's bytes only, and only on 1; once input has ended it
// stays ended; and what was consumed plus what stays pending is the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/input/scan.h"
#include "console/input/scripted_reads.h"

namespace {

using console::LittleEndian;

using suite::Reads;

// The characters the reads deliver in text mode: carriage returns dropped,
// nothing from a Ctrl+Z on, nothing after a read that gives nothing.
std::string delivered(const std::vector<std::string>& reads) {
  std::string text;
  for (const std::string& r : reads) {
    if (r.empty()) break;
    for (char c : r) {
      if (c == 26) return text;
      if (c != 13) text += c;
    }
  }
  return text;
}

void check(bool ok) {
  if (!ok) std::abort();
}

int16_t scanInto(console::InputStream& in, int kind, uint8_t* cell, std::size_t& width) {
  switch (kind) {
    case 0: width = 1; return console::scanFrom(in, "%c", LittleEndian<int8_t>(cell));
    case 1: width = 2; return console::scanFrom(in, "%hd", LittleEndian<int16_t>(cell));
    case 2: width = 2; return console::scanFrom(in, "%d", LittleEndian<int16_t>(cell));
    case 3: width = 2; return console::scanFrom(in, "%u", LittleEndian<uint16_t>(cell));
    default: width = 4; return console::scanFrom(in, "%ld", LittleEndian<int32_t>(cell));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider fuzz(data, size);
  std::vector<int> kinds(fuzz.ConsumeIntegralInRange<std::size_t>(1, 8));
  for (int& kind : kinds) kind = fuzz.ConsumeIntegralInRange(0, 4);
  std::vector<std::string> reads;
  while (fuzz.remaining_bytes() > 0) reads.push_back(fuzz.ConsumeRandomLengthString(700));

  Reads source(reads);
  console::InputStream in(source);
  bool ended = false;
  for (int kind : kinds) {
    uint8_t cell[12];
    std::memset(cell, 0xA5, sizeof cell);
    std::size_t width = 0;
    int16_t result = scanInto(in, kind, cell + 4, width);
    check(result == 1 || result == 0 || result == -1);
    check(!ended || result == -1);
    ended = result == -1;
    for (std::size_t k = 0; k < sizeof cell; ++k)
      if (result != 1 || k < 4 || k >= 4 + width) check(cell[k] == 0xA5);
  }
  std::string pending;
  for (int c; (c = in.get()) != console::InputStream::kEnd;) pending += static_cast<char>(c);
  std::string input = delivered(reads);
  check(input.size() >= pending.size() &&
        input.compare(input.size() - pending.size(), pending.size(), pending) == 0);
  return 0;
}
