// Fuzzing the key decoder, two ways.
//
// Random bytes with random quiet spells between them: every code is
// 0..255, no byte turns into more than one code's worth, and after a last
// quiet spell nothing is held back.
//
// A stream made of ordinary keys and whole terminal strings (key
// sequences, replies, mouse reports, OSC, DCS, APC, PM and SOS strings of
// any length, in their 8-bit forms too where the terminal is not UTF-8,
// and sequences cut off by ESC, CAN or SUB): the codes are exactly the
// ordinary keys plus the keys the sequences name.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/keys/key_decoder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::vector<int16_t> drain(console::KeyDecoder& decoder) {
  std::vector<int16_t> codes;
  while (decoder.ready()) codes.push_back(decoder.take());
  return codes;
}

void randomBytes(FuzzedDataProvider& fuzz) {
  console::KeyDecoder decoder(fuzz.ConsumeBool());
  std::size_t bytes = 0, codes = 0;
  while (fuzz.remaining_bytes() > 0) {
    if (fuzz.ConsumeIntegralInRange(0, 7) == 0) {
      decoder.quiet();
    } else {
      decoder.feed(fuzz.ConsumeIntegral<uint8_t>());
      ++bytes;
    }
    for (int16_t code : drain(decoder)) {
      check(code >= 0 && code <= 255);
      ++codes;
    }
    check(codes <= bytes);
  }
  decoder.quiet();
  codes += drain(decoder).size();
  check(!decoder.holding());
  check(codes <= bytes);
}

struct Named {
  const char* bytes;
  std::vector<int16_t> codes;
};

// Key sequences and the codes they name.
const Named kKeys[] = {
    {"\x1b[A", {0, 72}},     {"\x1bOP", {0, 59}},        {"\x1b[1;5D", {0, 115}},
    {"\x1b[15;2~", {0, 88}}, {"\x1b[[A", {0, 59}},       {"\x1b[2$", {0, 82}},
    {"\x1bx", {0, 45}},      {"\x1b[Z", {0, 15}},        {"\x1b\x1b[A", {0, 152}},
    {"\x1bOp", {'0'}},       {"\x1b[25~", {}},           {"\x1b[200~", {}},
    {"\x1b;", {0, 39}},      {"\x1b\r", {0, 28}},         {"\x1b\x7f", {0, 14}},
    {"\x1b[O3P", {0, 104}},  {"\x1b[27u", {27}},          {"\x1b[27;3u", {0, 1}},
    {"\x1b[9;5u", {0, 148}}, {"\x1b[99;5u", {3}},         {"\x1b[57414;3u", {0, 166}},
    {"\x1b[57404;5u", {0, 143}}, {"\x1b[27;5;13~", {10}}, {"\x1b[127;5u", {127}},
    {"\x1b[97;5;1;2u", {}},  {"\x1b[1114112;5u", {}},     {"\x1b[97;5:1u", {}},
    {"\x1b[57376u", {}},      {"\x1b[57363;5u", {}},       {"\x1b[-1u", {}},
    {"\x1b[1;5\x18", {}},    {"\x1b[1;5\x1a", {}},       {"\x1b[1;5\x1b[A", {0, 72}},
};

std::string body(FuzzedDataProvider& fuzz, uint8_t low, uint8_t high, std::size_t most) {
  std::string text;
  for (std::size_t n = fuzz.ConsumeIntegralInRange<std::size_t>(0, most); n > 0; --n)
    text += static_cast<char>(fuzz.ConsumeIntegralInRange<uint8_t>(low, high));
  return text;
}

// One whole terminal string that names no key.
std::string terminalString(FuzzedDataProvider& fuzz, bool utf8) {
  switch (fuzz.ConsumeIntegralInRange(0, utf8 ? 4 : 5)) {
    case 0:  // a reply: private parameters, intermediates, any final
      return "\x1b[?" + body(fuzz, 0x30, 0x3F, 400) + body(fuzz, 0x20, 0x2F, 3) +
             static_cast<char>(fuzz.ConsumeIntegralInRange<uint8_t>(0x40, 0x7E));
    case 1: {  // a string to BEL or ST; its body holds neither
      const char intro[] = {']', 'P', '_', '^', 'X'};
      std::string s = std::string("\x1b") + intro[fuzz.ConsumeIntegralInRange(0, 4)];
      s += body(fuzz, 0x20, 0x7E, 3000);
      return s + (fuzz.ConsumeBool() ? "\x07" : "\x1b\\");
    }
    case 2: {  // an X10 mouse report, its coordinates one byte each
      std::string s = "\x1b[M";
      for (int i = 0; i < 3; ++i)
        s += static_cast<char>(fuzz.ConsumeIntegralInRange<uint8_t>(0x20, utf8 ? 0x7F : 0xFF));
      return s;
    }
    case 3:  // an SGR mouse report
      return "\x1b[<" + std::to_string(fuzz.ConsumeIntegral<uint8_t>()) + ";" +
             std::to_string(fuzz.ConsumeIntegral<uint16_t>()) + ";" +
             std::to_string(fuzz.ConsumeIntegral<uint16_t>()) + (fuzz.ConsumeBool() ? "M" : "m");
    case 4:  // focus in or out
      return fuzz.ConsumeBool() ? "\x1b[I" : "\x1b[O";
    default: {  // where the terminal is not UTF-8, an 8-bit string to BEL, 0x9C or ST
      const char intro[] = {'\x9d', '\x90', '\x9f', '\x9e', '\x98'};
      const char* const ends[] = {"\x07", "\x9c", "\x1b\\"};
      return intro[fuzz.ConsumeIntegralInRange(0, 4)] + body(fuzz, 0x20, 0x7E, 3000) +
             ends[fuzz.ConsumeIntegralInRange(0, 2)];
    }
  }
}

void wholeStrings(FuzzedDataProvider& fuzz) {
  bool utf8 = fuzz.ConsumeBool();
  console::KeyDecoder decoder(utf8);
  std::vector<int16_t> expected, got;
  std::string bytes;
  while (fuzz.remaining_bytes() > 0) {
    // A focus lost, CSI O, may be the start of terminology's ESC [ O 3 P:
    // the decoder holds it until a byte tells, and no digit follows it here.
    const bool focusLost = bytes == "\x1b[O";
    switch (fuzz.ConsumeIntegralInRange(0, 2)) {
      case 0: {  // an ordinary key: any ASCII byte but ESC
        uint8_t key = fuzz.ConsumeIntegralInRange<uint8_t>(0, 0x7E);
        if (key == 0x1b || (focusLost && key >= '0' && key <= '9')) key = 'k';
        bytes = std::string(1, static_cast<char>(key));
        expected.push_back(key);
        break;
      }
      case 1: {
        const Named& k = kKeys[fuzz.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
        bytes = k.bytes;
        expected.insert(expected.end(), k.codes.begin(), k.codes.end());
        break;
      }
      default: bytes = terminalString(fuzz, utf8);
    }
    for (char b : bytes) {
      decoder.feed(static_cast<uint8_t>(b));
      for (int16_t code : drain(decoder)) got.push_back(code);
    }
  }
  if (bytes == "\x1b[O") {
    check(decoder.holding());
    decoder.quiet();
    for (int16_t code : drain(decoder)) got.push_back(code);
  }
  check(!decoder.holding());
  check(got == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider fuzz(data, size);
  if (fuzz.ConsumeBool())
    randomBytes(fuzz);
  else
    wholeStrings(fuzz);
  return 0;
}
