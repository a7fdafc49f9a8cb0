#include "console/keys/standard_keys.h"

#include "console/input/input_stream.h"
#include "console/keys/keyboard.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

Keyboard makeStandardKeyboard() {
  Terminal& t = terminal();
  // Only keys from a terminal are decoded; only then do its kind, its
  // character set and its erase character matter.
  bool decode = t.inputIsTerminal();
  if (!decode) return Keyboard(standardInput(), false);
  return Keyboard(standardInput(), true, KeyDecoder(t.utf8(), t.family(), t.erase()));
}

Keyboard& standardKeyboard() {
  static Keyboard keyboard = makeStandardKeyboard();
  return keyboard;
}

}  // namespace

int16_t nextStandardKey() { return standardKeyboard().next(); }

bool standardKeyWithin(int ms) { return standardKeyboard().keyWithin(ms); }

bool standardInputEnded() { return standardKeyboard().ended(); }

}  // namespace console
