#include "console/keys/standard_keys.h"

#include "console/input/fd_source.h"
#include "console/keys/keyboard.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

Keyboard makeStandardKeyboard() {
  Terminal& t = terminal();
  // Only keys from a terminal are decoded; only then do its kind and
  // character set matter.
  bool decode = t.inputIsTerminal();
  return Keyboard(standardSource(), decode, decode && t.utf8(),
                  decode ? t.family() : TerminalFamily::Other);
}

}  // namespace

int16_t nextStandardKey() {
  static Keyboard keyboard = makeStandardKeyboard();
  return keyboard.next();
}

}  // namespace console
