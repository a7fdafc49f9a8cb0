/*
 * Describes typeviews to the console layer in one constant that joins its usage text, its body and
 * its input mode to the shared version and licence.
 */
#include "program.h"

#include "cards_about.h"

#include "views.h"

namespace {

constexpr char kUsage[] =
    "Usage: typeviews [--help | --version]\n"
    "Reads a char, a short, an int and a long into one 4-byte cell and after\n"
    "each entry shows the cell read as each of the four.\n"
    "\n"
    "Input: four lines, from the terminal or a pipe.\n"
    CARDS_END_OF_INPUT " early.\n"
    "\n"
    CARDS_MANUAL("1", "typeviews");

}  // namespace

// The header's extern makes this const visible to other files.
const console::Program typeviewsProgram{"typeviews", kUsage, runTypeViews,
                                        console::InputMode::Lines,
                                        cards::kVersion, cards::kLicence};
