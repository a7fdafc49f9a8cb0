/*
 * Describes the program in one constant record: its name, usage text, entry function, input mode,
 * version and licence.
 */
#include "program.h"

#include "cards_about.h"

#include "packer.h"

namespace {

// CARDS_MANUAL has to expand to a string literal, since it is joined to the lines before it at
// compile time.
constexpr char kUsage[] =
    "Usage: packchars [--help | --version]\n"
    "Reads two keys and packs their codes into one 16-bit number, the first "
    "in\n"
    "the high byte, shown in binary and in decimal.\n"
    "\n"
    "Keys: any two; a cursor or function key counts as two (0, then its scan\n"
    "code). They come from standard input, so a pipe or a file can feed them.\n"
    "\n"
    CARDS_MANUAL("1", "packchars");

}  // namespace

const console::Program packcharsProgram{"packchars", kUsage, runPacker, console::InputMode::Keys,
                                          cards::kVersion, cards::kLicence};
