#include "program.h"

#include "cards_about.h"

#include "unpacker.h"

namespace {

constexpr char kUsage[] =
    "Usage: unpackchars [--help | --version]\n"
    "Reads one number and splits it into two characters, the high byte first,\n"
    "each shown as itself, in binary and in decimal.\n"
    "\n"
    "Input: one line holding the number, from the terminal or a pipe. Ctrl+D,\n"
    "or Ctrl+Z then Enter, ends the input.\n"
    "\n"
    "The manual: man 1 unpackchars\n";

}  // namespace

const console::Program unpackcharsProgram{"unpackchars", kUsage, runUnpacker,
                                          console::InputMode::Lines,
                                          cards::kVersion, cards::kLicence};
