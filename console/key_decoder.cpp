#include "key_decoder.h"

#include <initializer_list>
#include <string_view>

#include "key_table.h"

namespace console {
namespace {

constexpr uint8_t kEsc = 27;
constexpr int kShift = 2, kCtrl = 5, kCtrlShift = 6;
constexpr int kAltBit = 2;

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A modifier parameter, 1..16; 0 when it is none that a key can carry.
int modifierValue(std::string_view digits) {
  int value = 0;
  for (char d : digits) {
    if (!isDigit(static_cast<uint8_t>(d)) || value > 16) return 0;
    value = value * 10 + (d - '0');
  }
  return value >= 1 && value <= 16 ? value : 0;
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(static_cast<uint8_t>(c))) return false;
  return true;
}

// A complete sequence (after its ESC) in the form the key table knows, and
// the modifier it carries as xterm numbers them (1 none, 2 Shift, 3 Alt,
// 5 Ctrl, ...). Held in place: a sequence is never longer than what the
// decoder holds.
struct Form {
  char base[40];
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
  char intro = seq[0];
  char final = seq.back();
  const char shifted[1] = {static_cast<char>(final - 32)};
  std::string_view params = seq.substr(1, seq.size() - 2);
  if (intro == 'O') {
    if (final >= 'a' && final <= 'd') return {{"O", {shifted, 1}}, kCtrl};  // rxvt
    return {{"O", {&final, 1}}, params.empty() ? 1 : modifierValue(params)};
  }
  if (params.empty() && final >= 'a' && final <= 'd') return {{"[", {shifted, 1}}, kShift};  // rxvt
  if (!params.empty() && allDigits(params)) {
    // rxvt marks the modifier in the final byte: $ Shift, ^ Ctrl, @ both.
    if (final == '$') return {{"[", params, "~"}, kShift};
    if (final == '^') return {{"[", params, "~"}, kCtrl};
    if (final == '@') return {{"[", params, "~"}, kCtrlShift};
  }
  std::size_t semicolon = params.find(';');
  if (semicolon == std::string_view::npos) return {{seq}, 1};
  std::string_view first = params.substr(0, semicolon);
  if (final != '~' && (first.empty() || first == "1")) first = {};
  return {{"[", first, {&final, 1}}, modifierValue(params.substr(semicolon + 1))};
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
  if (heldLength_ > 0 && held_[0] == kEsc) {
    feedEscape(byte);
  } else if (heldLength_ > 0 || (utf8_ && byte >= 0x80)) {
    feedUtf8(byte);
  } else if (byte == kEsc) {
    held_[heldLength_++] = byte;
  } else {
    emit(byte);
  }
}

void KeyDecoder::feedEscape(uint8_t byte) {
  if (heldLength_ == 2 && held_[1] == kEsc) {
    // ESC ESC: the first is the ESC key, unless a whole sequence follows,
    // which is then that key with Alt (as rxvt sends it).
    if (byte == '[' || byte == 'O')
      alt_ = true;
    else
      emit(kEsc);
    heldLength_ = 1;
  }
  held_[heldLength_++] = byte;
  switch (escapeShape()) {
    case Shape::Incomplete:
      if (heldLength_ == kHeldMax) releaseHeld(heldLength_);
      break;
    case Shape::Complete:
      settleSequence();
      break;
    case Shape::Broken:
      // Not a key sequence after all: what came before this byte was typed
      // as it stands, and this byte starts afresh.
      releaseHeld(heldLength_ - 1);
      feed(byte);
      break;
  }
}

void KeyDecoder::feedUtf8(uint8_t byte) {
  if (heldLength_ > 0 && !isContinuation(byte)) {
    releaseHeld(heldLength_);  // a cut-off character: its bytes as they are
    feed(byte);
    return;
  }
  held_[heldLength_++] = byte;
  switch (utf8Shape()) {
    case Shape::Incomplete: break;
    case Shape::Complete: settleCharacter(); break;
    case Shape::Broken: releaseHeld(heldLength_); break;
  }
}

void KeyDecoder::quiet() { releaseHeld(heldLength_); }

int16_t KeyDecoder::take() {
  int16_t code = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  return code;
}

KeyDecoder::Shape KeyDecoder::escapeShape() const {
  int n = heldLength_;
  if (n == 1) return Shape::Incomplete;
  uint8_t intro = held_[1];
  uint8_t last = held_[n - 1];
  if (intro == kEsc) return Shape::Incomplete;
  if (intro == 'O') {
    if (n == 2 || isDigit(last)) return Shape::Incomplete;
    return isFinal(last) ? Shape::Complete : Shape::Broken;
  }
  if (intro != '[') return intro >= 0x20 && intro < 0x7F ? Shape::Complete : Shape::Broken;
  if (n == 2) return Shape::Incomplete;
  if (held_[2] == '[') {  // the Linux console's F1..F5: ESC [ [ letter
    if (n == 3) return Shape::Incomplete;
    return isFinal(last) ? Shape::Complete : Shape::Broken;
  }
  bool digitsOnly = true, inIntermediates = false;
  for (int i = 2; i < n - 1; ++i) {
    digitsOnly = digitsOnly && isDigit(held_[i]);
    inIntermediates = inIntermediates || isIntermediate(held_[i]);
  }
  if (isFinal(last) || (last == '$' && digitsOnly && n > 3)) return Shape::Complete;
  if (isIntermediate(last)) return Shape::Incomplete;
  if (isParameter(last) && !inIntermediates) return Shape::Incomplete;
  return Shape::Broken;
}

KeyDecoder::Shape KeyDecoder::utf8Shape() const {
  uint8_t lead = held_[0];
  int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return Shape::Broken;
  if (heldLength_ == 2) {
    // Overlong forms, surrogates and code points past U+10FFFF are not
    // characters.
    uint8_t second = held_[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
      return Shape::Broken;
  }
  return heldLength_ == need ? Shape::Complete : Shape::Incomplete;
}

void KeyDecoder::settleSequence() {
  std::string_view seq(reinterpret_cast<const char*>(held_ + 1),
                       static_cast<std::size_t>(heldLength_ - 1));
  heldLength_ = 0;
  bool alt = alt_;
  alt_ = false;
  if (seq.size() == 1) {
    // ESC and one character: Alt with that key.
    uint8_t scan = altScanFor(static_cast<uint8_t>(seq[0]));
    if (scan) {
      emit(0);
      emit(scan);
    }
    return;
  }
  Form form = normalise(seq);
  if (alt && form.modifier) form.modifier = 1 + ((form.modifier - 1) | kAltBit);
  if (uint8_t character = form.modifier == 1 ? keypadCharacter(form.view()) : 0) {
    emit(character);
    return;
  }
  const KeyScan* key = form.modifier ? findKey(form.view()) : nullptr;
  // A sequence no key is known by is swallowed whole, so its bytes never
  // reach the program as stray keys.
  if (key) {
    emit(0);
    emit(scanFor(*key, form.modifier));
  }
}

void KeyDecoder::settleCharacter() {
  uint32_t cp = held_[0] & (heldLength_ == 2 ? 0x1F : heldLength_ == 3 ? 0x0F : 0x07);
  for (int i = 1; i < heldLength_; ++i) cp = cp << 6 | (held_[i] & 0x3F);
  heldLength_ = 0;
  emit(cp <= 0xFF ? static_cast<int16_t>(cp) : '?');
}

void KeyDecoder::releaseHeld(int count) {
  if (alt_) emit(kEsc);
  alt_ = false;
  for (int i = 0; i < count; ++i) emit(held_[i]);
  heldLength_ = 0;
}

void KeyDecoder::emit(int16_t code) {
  queue_[tail_] = code;
  tail_ = (tail_ + 1) % kQueueSize;
}

}  // namespace console
