// Fuzzing the key decoder: random bytes with random quiet spells between
// them. Every code is 0..255, no byte turns into more than one code's worth,
// and after a last quiet spell nothing is held back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "console/key_decoder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider fuzz(data, size);
  console::KeyDecoder decoder(fuzz.ConsumeBool());
  std::size_t bytes = 0, codes = 0;
  auto drain = [&] {
    while (decoder.ready()) {
      int16_t code = decoder.take();
      check(code >= 0 && code <= 255);
      ++codes;
    }
  };
  while (fuzz.remaining_bytes() > 0) {
    if (fuzz.ConsumeIntegralInRange(0, 7) == 0) {
      decoder.quiet();
    } else {
      decoder.feed(fuzz.ConsumeIntegral<uint8_t>());
      ++bytes;
    }
    drain();
    check(codes <= bytes);
  }
  decoder.quiet();
  drain();
  check(!decoder.holding());
  check(codes <= bytes);
  return 0;
}
