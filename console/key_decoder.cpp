#include "key_decoder.h"

#include <string>
#include <string_view>

#include "key_table.h"

namespace console {
namespace {

constexpr uint8_t kEsc = 27;

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// A modifier parameter, 1..16; 0 when it is none that a key can carry.
int modifierValue(std::string_view digits) {
  int value = 0;
  for (char d : digits) {
    if (!isDigit(static_cast<uint8_t>(d)) || value > 16) return 0;
    value = value * 10 + (d - '0');
  }
  return value >= 1 && value <= 16 ? value : 0;
}

// Splits a complete sequence (after its ESC) into the form the key table
// knows and the modifier parameter: "[1;5D" is "[D" with 5, "[15;2~" is
// "[15~" with 2, "O5P" is "OP" with 5.
std::string baseForm(std::string_view seq, int& modifier) {
  modifier = 1;
  char intro = seq[0];
  char final = seq.back();
  std::string_view params = seq.substr(1, seq.size() - 2);
  if (intro == 'O') {
    if (!params.empty()) modifier = modifierValue(params);
    return std::string("O") + final;
  }
  std::size_t semicolon = params.find(';');
  if (semicolon == std::string_view::npos) return std::string(seq);
  modifier = modifierValue(params.substr(semicolon + 1));
  std::string_view first = params.substr(0, semicolon);
  if (final != '~' && (first.empty() || first == "1")) first = {};
  return "[" + std::string(first) + final;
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
  if (heldLength_ == 0 && byte != kEsc) {
    emit(byte);
    return;
  }
  held_[heldLength_++] = byte;
  switch (shape()) {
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
      heldLength_ = 0;
      feed(byte);
      break;
  }
}

void KeyDecoder::quiet(int ms) {
  if (ms >= kEscapeWaitMs) releaseHeld(heldLength_);
}

int16_t KeyDecoder::take() {
  int16_t code = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  return code;
}

KeyDecoder::Shape KeyDecoder::shape() const {
  int n = heldLength_;
  if (n == 1) return Shape::Incomplete;
  uint8_t intro = held_[1];
  uint8_t last = held_[n - 1];
  if (intro == 'O') {
    if (n == 2 || isDigit(last)) return Shape::Incomplete;
    return isFinal(last) ? Shape::Complete : Shape::Broken;
  }
  if (intro != '[') return Shape::Broken;
  if (n == 2) return Shape::Incomplete;
  if (held_[2] == '[') {  // the Linux console's F1..F5: ESC [ [ letter
    if (n == 3) return Shape::Incomplete;
    return isFinal(last) ? Shape::Complete : Shape::Broken;
  }
  bool inIntermediates = false;
  for (int i = 2; i < n - 1; ++i) inIntermediates = inIntermediates || isIntermediate(held_[i]);
  if (isFinal(last)) return Shape::Complete;
  if (isIntermediate(last)) return Shape::Incomplete;
  if (isParameter(last) && !inIntermediates) return Shape::Incomplete;
  return Shape::Broken;
}

void KeyDecoder::settleSequence() {
  std::string_view seq(reinterpret_cast<const char*>(held_ + 1),
                       static_cast<std::size_t>(heldLength_ - 1));
  int modifier = 1;
  std::string base = baseForm(seq, modifier);
  const KeyScan* key = modifier ? findKey(base) : nullptr;
  // A sequence no key is known by is swallowed whole, so its bytes never
  // reach the program as stray keys.
  if (key) {
    emit(0);
    emit(scanFor(*key, modifier));
  }
  heldLength_ = 0;
}

void KeyDecoder::releaseHeld(int count) {
  for (int i = 0; i < count; ++i) emit(held_[i]);
  heldLength_ = 0;
}

void KeyDecoder::emit(int16_t code) {
  queue_[tail_] = code;
  tail_ = (tail_ + 1) % kQueueSize;
}

}  // namespace console
