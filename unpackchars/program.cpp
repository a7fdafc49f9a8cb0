/*
 * Gathers what the console runner needs to start unpackchars into one constant: name, usage text,
 * entry function, line input, version and licence. The web build also finds the program by this
 * name.
 */
#include "program.h"

#include "cards_about.h"

#include "unpacker.h"

namespace {

constexpr char kUsage[] =
    "Usage: unpackchars [--help | --version]\n"
    "Reads one number and splits it into two characters, the high byte first,\n"
    "each shown as itself, in binary and in decimal.\n"
    "\n"
    "Input: one line holding the number, from the terminal or a pipe.\n"
    CARDS_END_OF_INPUT ".\n"
    "\n"
    CARDS_MANUAL("1", "unpackchars");

}  // namespace

const console::Program unpackcharsProgram{"unpackchars", kUsage, runUnpacker,
                                          console::InputMode::Lines,
                                          cards::kVersion, cards::kLicence};
