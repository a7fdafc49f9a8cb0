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

}  // namespace

int16_t nextStandardKey() {
  static Keyboard keyboard = makeStandardKeyboard();
  return keyboard.next();
}

}  // namespace console
