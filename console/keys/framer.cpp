#include "console/keys/framer.h"

#include <charconv>

namespace console {
namespace {

constexpr uint8_t kEsc = 0x1B, kBell = 0x07, kCan = 0x18, kSub = 0x1A;
// The 8-bit forms: CSI, the string terminator, and what opens a string.
constexpr uint8_t kCsi8 = 0x9B, kSt8 = 0x9C;

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }
// What follows ESC to open a control string: OSC, DCS, APC, PM, SOS.
bool opensString(uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }
bool opensString8(uint8_t b) {
  return b == 0x9D || b == 0x90 || b == 0x9F || b == 0x9E || b == 0x98;
}
// rxvt's Shift with a numbered key, ESC [ 3 $: a byte the grammar has as
// an intermediate, ending the sequence.
constexpr uint8_t kRxvtShiftFinal = '$';

// The parameters of a sequence, parsed once: numbers split by ';'.
void parse(const uint8_t* bytes, int length, Frame& frame) {
  const char* at = reinterpret_cast<const char*>(bytes);
  const char* end = at + length;
  frame.count = 0;
  for (;;) {
    const char* field = at;
    while (at < end && *at != ';') ++at;
    if (frame.count == Frame::kMostParameters) {
      frame.numeric = false;
      return;
    }
    uint32_t& value = frame.parameters[frame.count++];
    if (field == at) {
      value = Frame::kLeftOut;
    } else if (std::from_chars(field, at, value).ptr != at ||
               !isDigit(static_cast<uint8_t>(*field))) {
      frame.numeric = false;
      return;
    }
    if (at == end) return;
    ++at;  // the ';'
  }
}

}  // namespace

void Framer::feed(uint8_t byte) {
  if (state_ != State::Ground && !goesOn(byte)) endEarly(byte);
  switch (state_) {
    case State::Ground: ground(byte); break;
    case State::Escape: escape(byte); break;
    case State::Csi: csi(byte); break;
    case State::LinuxFunction: linuxFunction(byte); break;
    case State::CsiO: csiO(byte); break;
    case State::Ss3: ss3(byte); break;
    case State::Mouse: mouse(byte); break;
    case State::String: string(byte); break;
    case State::Utf8: utf8(byte); break;
  }
}

// Whether `byte` can go on with the frame under way.
bool Framer::goesOn(uint8_t byte) const {
  switch (state_) {
    case State::Ground: return true;
    case State::Escape: return byte < 0x80;
    case State::Csi: return (byte >= 0x20 && byte <= 0x7E) || byte == kCan || byte == kSub;
    case State::LinuxFunction: return isFinal(byte);
    case State::CsiO:
      return isDigit(byte) ? heldLength_ == 3 : heldLength_ == 4 && byte >= 'P' && byte <= 'S';
    case State::Ss3: return isDigit(byte) || isFinal(byte);
    case State::Mouse: return !(mouseLeft_ == 0 && mouseTail_ > 0 && !isContinuation(byte));
    case State::String: return true;
    case State::Utf8: return isContinuation(byte);
  }
  return true;
}

// The frame under way cannot go on with `byte`: a CSI that an ESC aborts
// and a finished mouse report are dropped, as is a focus lost (a digit
// after it was typed); anything else was typed as it stands.
void Framer::endEarly(uint8_t byte) {
  switch (state_) {
    case State::Csi:
      if (byte == kEsc) return drop();
      return typeHeld();
    case State::Mouse: return drop();
    case State::CsiO: {
      const bool digit = heldLength_ == 4;
      const uint8_t typed = held_[3];
      drop();
      if (digit) yieldCharacter(typed, Frame::Kind::Typed);
      return;
    }
    default: return typeHeld();
  }
}

void Framer::quiet() {
  if (state_ == State::CsiO) return endEarly(0);
  if (state_ == State::String && held_[0] == kEsc) {
    // Typed, not sent: Alt with the key that opened it, then the rest.
    const int length = heldLength_;
    yield(sequenceFrame(Introducer::Escape, held_[1]));
    for (int i = 2; i < length; ++i) yieldCharacter(held_[i], Frame::Kind::Typed);
    return drop();
  }
  typeHeld();
}

Frame Framer::take() {
  const Frame frame = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  return frame;
}

void Framer::ground(uint8_t byte) {
  if (byte == kEsc) return begin(State::Escape, byte);
  if (!utf8_ && byte == kCsi8) return begin(State::Csi, byte);
  if (!utf8_ && opensString8(byte)) return begin(State::String, byte);
  if (!utf8_ || byte < 0x80) return yieldCharacter(byte);
  if (byte < 0xC2 || byte > 0xF4)
    return yieldCharacter(byte, Frame::Kind::Typed);  // no character starts so
  begin(State::Utf8, byte);
}

// One ESC and the byte after it; after two, the first is the ESC key
// unless a sequence follows, which is then that key with Alt.
void Framer::escape(uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    alt_ = secondEscape_;
    secondEscape_ = false;
    heldLength_ = 1;
    return begin(byte == '[' ? State::Csi : State::Ss3, byte);
  }
  if (secondEscape_) {
    yieldCharacter(kEsc, Frame::Kind::Typed);
    secondEscape_ = false;
    heldLength_ = 1;
  }
  if (byte == kEsc) {
    secondEscape_ = true;
    return hold(byte);
  }
  if (afterString_ && byte == '\\') return drop();  // ST
  afterString_ = false;
  if (opensString(byte)) return begin(State::String, byte);
  drop();
  yield(sequenceFrame(Introducer::Escape, byte));
}

void Framer::csi(uint8_t byte) {
  const int from = held_[0] == kEsc ? 2 : 1;  // the parameters' first byte
  const bool bare = heldLength_ == from;
  if (byte == kCan || byte == kSub) return drop();
  if (bare && from == 2 && byte == '[') return begin(State::LinuxFunction, byte);
  if (bare && from == 2 && byte == 'O') return begin(State::CsiO, byte);
  if (bare && byte == 'M') {
    mouseLeft_ = 3;  // an X10 mouse report: three coordinates follow
    return begin(State::Mouse, byte);
  }
  if (isParameter(byte)) {
    malformed_ = malformed_ || intermediates_;
    return hold(byte);
  }
  const bool rxvtShift = byte == kRxvtShiftFinal && !bare && !intermediates_ && heldDigits(from);
  if (isIntermediate(byte) && !rxvtShift) {
    if (!intermediates_) intermediate_ = byte;
    intermediates_ = true;
    return hold(byte);
  }
  if (malformed_ || skipped_) return drop();
  Frame frame = sequenceFrame(Introducer::Csi, byte);
  int end = from;
  while (end < heldLength_ && isParameter(held_[end])) ++end;
  if (end > from) parse(held_ + from, end - from, frame);
  frame.numeric = frame.numeric && !intermediates_;
  drop();
  yield(frame);
}

void Framer::linuxFunction(uint8_t byte) {
  const Frame frame = sequenceFrame(Introducer::LinuxFunction, byte);
  drop();
  yield(frame);
}

void Framer::csiO(uint8_t byte) {
  if (isDigit(byte)) return hold(byte);
  Frame frame = sequenceFrame(Introducer::CsiO, byte);
  parse(held_ + 3, 1, frame);
  drop();
  yield(frame);
}

void Framer::ss3(uint8_t byte) {
  if (isDigit(byte)) return hold(byte);
  Frame frame = sequenceFrame(Introducer::Ss3, byte);
  if (heldLength_ > 2) parse(held_ + 2, heldLength_ - 2, frame);
  frame.numeric = frame.numeric && !skipped_;
  drop();
  yield(frame);
}

// On a UTF-8 terminal a coordinate may come as one character of two bytes.
void Framer::mouse(uint8_t byte) {
  hold(byte);
  if (mouseTail_ > 0 && isContinuation(byte)) {
    --mouseTail_;
  } else {
    mouseTail_ = utf8_ && byte >= 0xC2 && byte <= 0xDF ? 1 : 0;
    --mouseLeft_;
  }
  if (mouseLeft_ == 0 && mouseTail_ == 0) drop();
}

// An ESC in a string ends it; the sequence it starts is ST when a
// backslash follows.
void Framer::string(uint8_t byte) {
  if (byte == kBell || (byte == kSt8 && !utf8_)) return drop();
  if (byte == kEsc) {
    drop();
    afterString_ = true;
    return begin(State::Escape, byte);
  }
  hold(byte);
}

void Framer::utf8(uint8_t byte) {
  hold(byte);
  const uint8_t lead = held_[0];
  if (heldLength_ == 2) {
    // Overlong forms, surrogates and code points past U+10FFFF are not
    // characters: their bytes are typed as they are.
    const uint8_t second = held_[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
      return typeHeld();
  }
  const int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (heldLength_ < need) return;
  uint32_t cp = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (int i = 1; i < need; ++i) cp = cp << 6 | (held_[i] & 0x3F);
  drop();
  yieldCharacter(cp);
}

void Framer::begin(State state, uint8_t byte) {
  state_ = state;
  hold(byte);
}

// Past the cap the rest of a long sequence is skipped, not held.
void Framer::hold(uint8_t byte) {
  if (heldLength_ < kHeldMax)
    held_[heldLength_++] = byte;
  else
    skipped_ = true;
}

bool Framer::heldDigits(int from) const {
  for (int i = from; i < heldLength_; ++i)
    if (!isDigit(held_[i])) return false;
  return true;
}

void Framer::drop() {
  state_ = State::Ground;
  heldLength_ = 0;
  secondEscape_ = alt_ = afterString_ = intermediates_ = malformed_ = skipped_ = false;
  mouseLeft_ = mouseTail_ = intermediate_ = 0;
}

void Framer::typeHeld() {
  if (alt_) yieldCharacter(kEsc, Frame::Kind::Typed);
  for (int i = 0; i < heldLength_; ++i) yieldCharacter(held_[i], Frame::Kind::Typed);
  drop();
}

Frame Framer::sequenceFrame(Introducer introducer, uint8_t final) const {
  Frame frame;
  frame.kind = Frame::Kind::Sequence;
  frame.introducer = introducer;
  frame.final = final;
  frame.alt = alt_;
  frame.intermediate = intermediate_;
  return frame;
}

void Framer::yieldCharacter(uint32_t character, Frame::Kind kind) {
  Frame frame;
  frame.kind = kind;
  frame.character = character;
  yield(frame);
}

void Framer::yield(const Frame& frame) {
  queue_[tail_] = frame;
  tail_ = (tail_ + 1) % kQueueSize;
}

}  // namespace console
