#pragma once
#include <cstdint>

#include "console/keys/frame.h"

namespace console {

// Frames what a terminal sends by the grammar of control sequences, and of
// their 8-bit forms where the terminal is not UTF-8, with the few forms of
// its own that a terminal sends for keys. Bytes are pushed in, frames
// pulled out; no I/O and no clock.
//
// A byte either goes on with the frame under way or, if it cannot, the
// frame ends early first: its bytes were typed as they stand, or, for a
// CSI that an ESC, CAN or SUB aborts, it is dropped. What names no key by
// its form alone is dropped whole: control strings (OSC, DCS, SOS, PM,
// APC, to BEL or ST), mouse reports, a CSI whose parameter bytes come
// after its intermediates, and a sequence longer than kHeldMax, whose rest
// is skipped rather than held.
class Framer {
 public:
  static constexpr int kHeldMax = 64;

  explicit Framer(bool utf8) : utf8_(utf8) {}
  void feed(uint8_t byte);
  // No byte has come for as long as a sequence's bytes may be apart: what
  // is held was typed as it stands.
  void quiet();
  bool holding() const { return state_ != State::Ground; }
  bool ready() const { return head_ != tail_; }
  Frame take();

 private:
  enum class State : uint8_t {
    Ground,
    Escape,         // one ESC, or two: the ESC key, or Alt with a sequence
    Csi,            // a CSI and its parameter and intermediate bytes
    LinuxFunction,  // ESC [ [
    CsiO,           // ESC [ O: a focus lost, or terminology's modified F1..F4
    Ss3,            // ESC O and a modifier's digits
    Mouse,          // ESC [ M and its three coordinates
    String,         // a control string, to BEL or ST
    Utf8,           // a character's first bytes
  };
  // Room for the bytes of the longest sequence cut short, and the frames
  // that follow it.
  static constexpr int kQueueSize = kHeldMax + 8;

  bool goesOn(uint8_t byte) const;
  void endEarly(uint8_t byte);

  void ground(uint8_t byte);
  void escape(uint8_t byte);
  void csi(uint8_t byte);
  void linuxFunction(uint8_t byte);
  void csiO(uint8_t byte);
  void ss3(uint8_t byte);
  void mouse(uint8_t byte);
  void string(uint8_t byte);
  void utf8(uint8_t byte);

  void begin(State state, uint8_t byte);
  void hold(uint8_t byte);
  bool heldDigits(int from) const;
  void drop();
  void typeHeld();
  Frame sequenceFrame(Introducer introducer, uint8_t final) const;
  void yieldCharacter(uint32_t character, Frame::Kind kind = Frame::Kind::Character);
  void yield(const Frame& frame);

  bool utf8_;
  State state_ = State::Ground;
  bool secondEscape_ = false;   // ESC ESC: the first may be the ESC key
  bool alt_ = false;            // an ESC before the held sequence
  bool afterString_ = false;    // the ESC that ended a string: ST if a backslash follows
  bool intermediates_ = false;  // a CSI past its parameters
  bool malformed_ = false;      // a parameter byte after an intermediate
  bool skipped_ = false;        // the held sequence outgrew kHeldMax
  uint8_t mouseLeft_ = 0;       // coordinates a mouse report still has to come
  uint8_t mouseTail_ = 0;       // continuation bytes of the coordinate under way
  uint8_t intermediate_ = 0;
  uint8_t held_[kHeldMax];
  int heldLength_ = 0;
  Frame queue_[kQueueSize];
  int head_ = 0, tail_ = 0;
};

}  // namespace console
