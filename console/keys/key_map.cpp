#include "console/keys/key_map.h"

#include "console/keys/key_table.h"

namespace console {
namespace {

constexpr uint32_t kLeftOut = Frame::kLeftOut;
constexpr uint32_t kAltBit = 2;

int none(int16_t[2]) { return 0; }

int one(int16_t codes[2], uint8_t code) {
  codes[0] = code;
  return 1;
}

int two(int16_t codes[2], int16_t first, uint8_t second) {
  codes[0] = first;
  codes[1] = second;
  return 2;
}

int codesOf(const KeyCode& key, int16_t codes[2]) {
  if (key.code != 0) return one(codes, key.code);
  return key.scan != 0 ? two(codes, 0, key.scan) : none(codes);
}

// The key's code with the modifiers of the parameter and those its
// sequence carries in itself.
int scanOf(const KeySequence& key, uint32_t modifier, int16_t codes[2]) {
  return two(codes, 0, key.key.with(Modifiers::ofParameter(modifier) | key.implied));
}

// A modifier parameter a legacy sequence can carry, 1..16; 0 for none.
uint32_t modifierOf(uint32_t parameter) {
  return parameter >= 1 && parameter <= 16 ? parameter : 0;
}

uint32_t withAlt(uint32_t modifier, bool alt) {
  return alt && modifier ? 1 + ((modifier - 1) | kAltBit) : modifier;
}

// ESC and one byte: Alt with the key that types it; ESC and a control key
// Alt makes nothing of, both typed.
int altWith(uint8_t byte, int16_t codes[2]) {
  if (uint8_t scan = altScanFor(byte)) return two(codes, 0, scan);
  return byte < 0x20 || byte == 0x7F ? two(codes, 27, byte) : none(codes);
}

// CSI code u, CSI code ; modifier u, CSI 27 ; modifier ; code ~: the code
// and the modifier, or false for another form.
bool reported(const Frame& s, uint32_t& code, uint32_t& modifier) {
  const uint32_t* p = s.parameters;
  for (int i = 0; i < s.count; ++i)
    if (p[i] == kLeftOut) return false;
  if (s.final == 'u' && (s.count == 1 || s.count == 2)) {
    code = p[0];
    modifier = s.count == 2 ? p[1] : 1;
  } else if (s.final == '~' && s.count == 3 && p[0] == 27) {
    code = p[2];
    modifier = p[1];
  } else {
    return false;
  }
  if (modifier > 256) modifier = 0;  // none a key can carry
  return true;
}

// A legacy CSI's key number (0 for a key named by its final byte alone)
// and modifier; false for a form no key has.
bool legacy(const Frame& s, uint8_t& final, uint32_t& number, uint32_t& modifier) {
  const uint32_t* p = s.parameters;
  final = s.final;
  if (const uint32_t rxvt = modifierOfFinal(static_cast<char>(s.final)); rxvt && s.count == 1) {
    final = '~';
    number = p[0];
    modifier = rxvt;
    return number != kLeftOut;
  }
  if (final == '~') {
    if (s.count < 1 || s.count > 2 || p[0] == kLeftOut) return false;
    number = p[0];
    modifier = s.count == 2 ? modifierOf(p[1]) : 1;
    return true;
  }
  number = 0;
  if (s.count == 0) {
    modifier = 1;
    return true;
  }
  if (s.count != 2 || (p[0] != kLeftOut && p[0] != 1)) return false;
  modifier = modifierOf(p[1]);
  return true;
}

int csi(const Frame& s, TerminalFamily family, int16_t codes[2]) {
  if (!s.numeric) return none(codes);
  uint32_t code = 0, modifier = 1, number = 0;
  if (reported(s, code, modifier))
    return codesOf(reportedKey(code, static_cast<int>(withAlt(modifier, s.alt))), codes);
  uint8_t final = 0;
  if (!legacy(s, final, number, modifier)) return none(codes);
  modifier = withAlt(modifier, s.alt);
  const KeySequence* key = modifier ? findKey(Introducer::Csi, final, number, family) : nullptr;
  return key ? scanOf(*key, modifier, codes) : none(codes);
}

// SS3, terminology's CSI O and the Linux console's CSI [: a final byte,
// and a modifier's digits before it.
int finalNamed(const Frame& s, TerminalFamily family, int16_t codes[2]) {
  if (!s.numeric) return none(codes);
  const uint32_t modifier = withAlt(s.count == 0 ? 1 : modifierOf(s.parameters[0]), s.alt);
  if (modifier == 1 && s.introducer == Introducer::Ss3)
    if (uint8_t character = keypadCharacter(s.final)) return one(codes, character);
  const KeySequence* key = modifier ? findKey(s.introducer, s.final, 0, family) : nullptr;
  return key ? scanOf(*key, modifier, codes) : none(codes);
}

}  // namespace

int codesOfSequence(const Frame& sequence, TerminalFamily family, int16_t codes[2]) {
  switch (sequence.introducer) {
    case Introducer::Escape: return altWith(sequence.final, codes);
    case Introducer::Csi: return csi(sequence, family, codes);
    case Introducer::Ss3:
    case Introducer::CsiO:
    case Introducer::LinuxFunction: return finalNamed(sequence, family, codes);
  }
  return none(codes);
}

}  // namespace console
