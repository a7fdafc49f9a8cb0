#include "console/keys/key_decoder.h"

#include <initializer_list>
#include <string_view>

#include "console/keys/key_table.h"

namespace console {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kBell = 7;
constexpr uint8_t kCsi8 = 0x9B;  // the 8-bit CSI
constexpr uint8_t kSt8 = 0x9C;   // the 8-bit string terminator
constexpr int kAltBit = 2;

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }
// What follows ESC to open a control string: OSC, DCS, APC, PM, SOS.
bool opensString(uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }


// The part of `s` from `at`, at most `length` long; never out of range.
std::string_view slice(std::string_view s, std::size_t at, std::size_t length = std::string_view::npos) {
  if (at > s.size()) at = s.size();
  if (length > s.size() - at) length = s.size() - at;
  return {s.data() + at, length};
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(static_cast<uint8_t>(c))) return false;
  return true;
}

// The parameters of a CSI as numbers, at most `max` of them, each of
// digits alone: how many there are, or -1 for any other form.
int numbers(std::string_view params, uint32_t* values, int max) {
  for (int count = 0;;) {
    const std::size_t end = params.find(';');
    const std::string_view field = slice(params, 0, end);
    if (count == max || field.empty() || !allDigits(field)) return -1;
    uint32_t value = 0;
    for (char d : field) {
      if (value > 0x10FFFF) return -1;  // past every code, before it can overflow
      value = value * 10 + static_cast<uint32_t>(d - '0');
    }
    values[count++] = value;
    if (end == std::string_view::npos) return count;
    params = slice(params, end + 1);
  }
}

// A key reported by its own code (the sequence after its ESC): CSI code
// u and CSI code ; modifier u, or xterm's CSI 27 ; modifier ; code ~.
bool reportedForm(std::string_view seq, uint32_t& code, int& modifier) {
  const char final = seq.back();
  if (seq[0] != '[' || (final != 'u' && final != '~')) return false;
  uint32_t field[3] = {0, 1, 0};
  const int count = numbers(slice(seq, 1, seq.size() - 2), field, 3);
  if (final == 'u' && (count == 1 || count == 2)) {
    code = field[0];
  } else if (final == '~' && count == 3 && field[0] == 27) {
    code = field[2];
  } else {
    return false;
  }
  modifier = field[1] > 256 ? 0 : static_cast<int>(field[1]);  // 0: none a key can carry
  return true;
}

// A modifier parameter, 1..16; 0 when it is none that a key can carry.
int modifierValue(std::string_view digits) {
  if (!allDigits(digits)) return 0;
  int value = 0;
  for (char d : digits) {
    if (value > 16) return 0;  // before it can grow past an int
    value = value * 10 + (d - '0');
  }
  return value >= 1 && value <= 16 ? value : 0;
}

// A complete sequence (after its ESC) in the form the key table knows, and
// the modifier it carries as xterm numbers them (1 none, 2 Shift, 3 Alt,
// 5 Ctrl, ...). Held in place: a sequence is never longer than what the
// decoder holds.
struct Form {
  char base[KeyDecoder::kHeldMax + 4];
  std::size_t length = 0;
  int modifier = 1;

  Form(std::initializer_list<std::string_view> parts, int modifier) : modifier(modifier) {
    for (std::string_view part : parts)
      for (char c : part)
        if (length < sizeof base) base[length++] = c;
  }
  std::string_view view() const { return {base, length}; }
};

Form normalise(std::string_view seq) {
  const char intro = seq[0];
  const char final = seq.back();
  std::string_view params = slice(seq, 1, seq.size() - 2);
  // SS3, and terminology's CSI O, with a modifier's digits before the final.
  const std::size_t ss3 = intro == 'O' ? 1 : seq.substr(0, 2) == "[O" ? 2 : 0;
  if (ss3) {
    params = slice(seq, ss3, seq.size() - ss3 - 1);
    return {{slice(seq, 0, ss3), {&final, 1}}, params.empty() ? 1 : modifierValue(params)};
  }
  if (!params.empty() && allDigits(params))
    if (int modifier = modifierOfFinal(final)) return {{"[", params, "~"}, modifier};
  std::size_t semicolon = params.find(';');
  if (semicolon == std::string_view::npos) return {{seq}, 1};
  std::string_view first = slice(params, 0, semicolon);
  if (final != '~' && (first.empty() || first == "1")) first = {};
  return {{"[", first, {&final, 1}}, modifierValue(slice(params, semicolon + 1))};
}

uint8_t scanFor(const KeyScan& key, int modifier) {
  // The parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl.
  int bits = modifier - 1;
  if (bits & 4) return key.ctrl;
  if (bits & 2) return key.alt;
  if (bits & 1) return key.shift;
  return key.plain;
}

}  // namespace

void KeyDecoder::feed(uint8_t byte) {
  // A byte handed back meets the state its sequence's early end left,
  // which takes it.
  while (!takes(byte)) {
  }
}

bool KeyDecoder::takes(uint8_t byte) {
  switch (state_) {
    case State::Ground: return ground(byte);
    case State::Escape: return escape(byte);
    case State::EscapeEscape: return escapeEscape(byte);
    case State::Csi: return csi(byte);
    case State::LinuxFunction: return finalByte(byte);
    case State::CsiO: return csiO(byte);
    case State::Ss3: return ss3(byte);
    case State::Mouse: return mouse(byte);
    case State::String: return string(byte);
    case State::StringEscape: return stringEscape(byte);
    case State::Utf8: return utf8(byte);
  }
  return true;
}

bool KeyDecoder::ground(uint8_t byte) {
  if (byte == kEsc) return enter(State::Escape, byte);
  if (byte == kCsi8 && !utf8_) return enter(State::Csi, byte);
  if ((byte == 8 || byte == 127) && erase_) {
    emit(byte == erase_ ? 8 : 127);  // Backspace, or Ctrl+Backspace
    return true;
  }
  if (!utf8_ || byte < 0x80) {
    emit(byte);
    return true;
  }
  enter(State::Utf8, byte);
  if (byte < 0xC2 || byte > 0xF4) releaseHeld(1);  // no character starts so
  return true;
}

bool KeyDecoder::escape(uint8_t byte) {
  if (byte == kEsc) return enter(State::EscapeEscape, byte);
  if (byte == '[') return enter(State::Csi, byte);
  if (byte == 'O') return enter(State::Ss3, byte);
  if (opensString(byte) && !alt_) return enter(State::String, byte);
  if (byte < 0x20 || byte >= 0x7F) {
    // Alt with Enter, Tab or Backspace; no other control key has a code.
    if (altScanFor(byte) == 0 || alt_) return breakOff();
    swallow();
    emitAltWith(byte);
    return true;
  }
  hold(byte);  // ESC and one character: Alt with that key
  return settleSequence();
}

// ESC ESC: the first is the ESC key, unless a whole sequence follows,
// which is then that key with Alt (as rxvt sends it).
bool KeyDecoder::escapeEscape(uint8_t byte) {
  heldLength_ = 1;
  state_ = State::Escape;
  if (byte == '[' || byte == 'O')
    alt_ = true;
  else
    emit(kEsc);
  return escape(byte);
}

bool KeyDecoder::csi(uint8_t byte) {
  const int intro = held_[0] == kCsi8 ? 1 : 2;
  const bool bare = heldLength_ == intro;
  const std::string_view params(reinterpret_cast<const char*>(held_ + intro),
                                static_cast<std::size_t>(heldLength_ - intro));
  if (bare && byte == '[' && intro == 2) return enter(State::LinuxFunction, byte);
  if (bare && byte == 'O' && intro == 2) return enter(State::CsiO, byte);
  if (bare && byte == 'M') {
    mouseLeft_ = 3;  // X10 mouse report: three coordinates follow
    return enter(State::Mouse, byte);
  }
  if (isParameter(byte) && !intermediates_) return hold(byte);
  // rxvt's modifier in the final byte, which may be one the grammar calls
  // an intermediate ($ for Shift).
  if (!bare && !intermediates_ && !skipped_ && modifierOfFinal(static_cast<char>(byte)) &&
      allDigits(params)) {
    hold(byte);
    return settleSequence();
  }
  if (isIntermediate(byte)) {
    intermediates_ = true;
    return hold(byte);
  }
  return finalByte(byte);
}

// CSI O is the report of a focus lost, whole, unless a modifier's digit
// and the final of F1..F4 follow (terminology's Alt+F1 is ESC [ O 3 P).
bool KeyDecoder::csiO(uint8_t byte) {
  const bool digitHeld = heldLength_ == 4;
  if (!digitHeld && isDigit(byte)) return hold(byte);
  if (digitHeld && byte >= 'P' && byte <= 'S') {
    hold(byte);
    return settleSequence();
  }
  return focusLost();
}

// The focus lost is swallowed; a digit after it was typed.
bool KeyDecoder::focusLost() {
  const uint8_t digit = heldLength_ == 4 ? held_[3] : 0;
  swallow();
  if (digit) emit(digit);
  return false;
}

bool KeyDecoder::ss3(uint8_t byte) {
  if (isDigit(byte)) return hold(byte);  // a modifier
  return finalByte(byte);
}

// The last byte of a sequence: it settles the sequence, or, if it cannot
// end one, breaks it off.
bool KeyDecoder::finalByte(uint8_t byte) {
  if (!isFinal(byte)) return breakOff();
  hold(byte);
  return settleSequence();
}

bool KeyDecoder::mouse(uint8_t byte) {
  // On a UTF-8 terminal a coordinate may come as one character of two bytes.
  const bool continues = mouseTail_ > 0 && isContinuation(byte);
  if (!continues && mouseTail_ > 0 && mouseLeft_ == 0) {
    swallow();  // the last coordinate was one byte after all
    return false;
  }
  hold(byte);
  if (continues) {
    --mouseTail_;
  } else {
    mouseTail_ = utf8_ && byte >= 0xC2 && byte <= 0xDF ? 1 : 0;
    --mouseLeft_;
  }
  if (mouseLeft_ == 0 && mouseTail_ == 0) swallow();
  return true;
}

bool KeyDecoder::string(uint8_t byte) {
  if (byte == kBell || (byte == kSt8 && !utf8_)) return swallow();
  if (byte == kEsc) return enter(State::StringEscape, byte);
  return hold(byte);
}

bool KeyDecoder::stringEscape(uint8_t byte) {
  swallow();
  if (byte == '\\') return true;  // ST
  // An ESC that is no ST ends the string and starts what follows.
  enter(State::Escape, kEsc);
  return false;
}

bool KeyDecoder::utf8(uint8_t byte) {
  if (!isContinuation(byte)) {
    releaseHeld(heldLength_);  // a cut-off character: its bytes as they are
    return false;
  }
  hold(byte);
  const uint8_t lead = held_[0];
  const int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (heldLength_ == 2) {
    // Overlong forms, surrogates and code points past U+10FFFF are not
    // characters.
    const uint8_t second = held_[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
      return releaseHeld(heldLength_);
  }
  return heldLength_ == need ? settleCharacter() : true;
}

void KeyDecoder::quiet() {
  switch (state_) {
    case State::Ground: break;
    case State::CsiO: focusLost(); break;
    case State::String:
    case State::StringEscape: {
      // Typed, not sent: Alt with the key that opened it, then the rest.
      int length = heldLength_;
      emitAltWith(held_[1]);
      for (int i = 2; i < length; ++i) emit(held_[i]);
      swallow();
      break;
    }
    default: releaseHeld(heldLength_);
  }
}

int16_t KeyDecoder::take() {
  int16_t code = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  return code;
}

bool KeyDecoder::hold(uint8_t byte) {
  // Past the cap the rest of a long sequence is skipped, not buffered.
  if (heldLength_ < kHeldMax)
    held_[heldLength_++] = byte;
  else
    skipped_ = true;
  return true;
}

bool KeyDecoder::settleSequence() {
  bool alt = alt_;
  bool whole = !skipped_;
  // The sequence after its ESC, an 8-bit CSI written as ESC [ would be.
  char text[kHeldMax];
  std::size_t length = 0;
  if (held_[0] == kCsi8) text[length++] = '[';
  for (int i = 1; i < heldLength_; ++i) text[length++] = static_cast<char>(held_[i]);
  swallow();
  if (!whole) return true;  // longer than any key's sequence
  std::string_view seq(text, length);
  if (seq.size() == 1) {
    emitAltWith(static_cast<uint8_t>(seq[0]));
    return true;
  }
  uint32_t code = 0;
  int modifier = 1;
  if (reportedForm(seq, code, modifier)) {
    if (alt && modifier) modifier = 1 + ((modifier - 1) | kAltBit);
    emitKey(reportedKey(code, modifier));
    return true;
  }
  Form form = normalise(seq);
  if (alt && form.modifier) form.modifier = 1 + ((form.modifier - 1) | kAltBit);
  if (uint8_t character = form.modifier == 1 ? keypadCharacter(form.view()) : 0) {
    emit(character);
    return true;
  }
  const KeyScan* key = form.modifier ? findKey(form.view(), family_) : nullptr;
  // A sequence no key is known by is swallowed whole, so its bytes never
  // reach the program as stray keys.
  if (key) {
    emit(0);
    emit(scanFor(*key, form.modifier));
  }
  return true;
}

bool KeyDecoder::settleCharacter() {
  uint32_t cp = held_[0] & (heldLength_ == 2 ? 0x1F : heldLength_ == 3 ? 0x0F : 0x07);
  for (int i = 1; i < heldLength_; ++i) cp = cp << 6 | (held_[i] & 0x3F);
  swallow();
  emit(cp <= 0xFF ? static_cast<int16_t>(cp) : '?');
  return true;
}

bool KeyDecoder::swallow() {
  state_ = State::Ground;
  heldLength_ = 0;
  alt_ = intermediates_ = skipped_ = false;
  mouseLeft_ = mouseTail_ = 0;
  return true;
}

bool KeyDecoder::releaseHeld(int count) {
  if (alt_) emit(kEsc);
  for (int i = 0; i < count; ++i) emit(held_[i]);
  return swallow();
}

// Not a sequence after all: what came before the byte was typed as it
// stands, and the byte is handed back to start afresh.
bool KeyDecoder::breakOff() {
  releaseHeld(heldLength_);
  return false;
}

void KeyDecoder::emitAltWith(uint8_t character) {
  if (uint8_t scan = altScanFor(character)) {
    emit(0);
    emit(scan);
  }
}

void KeyDecoder::emitKey(const KeyCode& key) {
  if (key.code != 0) {
    emit(key.code);
  } else if (key.scan != 0) {
    emit(0);
    emit(key.scan);
  }
}

void KeyDecoder::emit(int16_t code) {
  queue_[tail_] = code;
  tail_ = (tail_ + 1) % kQueueSize;
}

}  // namespace console
