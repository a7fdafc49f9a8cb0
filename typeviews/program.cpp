#include "program.h"

#include "cards_about.h"

#include "views.h"

namespace {

constexpr char kUsage[] =
    "Usage: typeviews [--help | --version]\n"
    "Reads a char, a short, an int and a long into one 4-byte cell and after\n"
    "each entry shows the cell read as each of the four.\n"
    "\n"
    "Input: four lines, from the terminal or a pipe. Ctrl+D, or Ctrl+Z then\n"
    "Enter, ends the input early.\n"
    "\n"
    "The manual: man 1 typeviews\n";

}  // namespace

const console::Program typeviewsProgram{"typeviews", kUsage, runTypeViews,
                                        console::InputMode::Lines,
                                        cards::kVersion, cards::kLicence};
