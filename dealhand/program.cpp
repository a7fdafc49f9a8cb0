/*
 * Builds the one description that console::runProgram works from, tying the usage text to the body
 * runDealer. Its first read is declared as keys, in line with the usage text, where single keys
 * steer the cycle.
 */
#include "program.h"

#include "cards_about.h"

#include "dealer.h"

namespace {

constexpr char kUsage[] =
    "Usage: dealhand [--help | --version]\n"
    "Deals five-card poker hands from a freshly shuffled deck, lists each "
    "card\n"
    "with its position in the deck and judges the hand, cycle after cycle.\n"
    "\n"
    "Keys: ESC ends the program; any other key deals again. They come from\n"
    "standard input, so a pipe or a file can feed them.\n"
    "\n"
    CARDS_MANUAL("6", "dealhand");

}  // namespace

const console::Program dealhandProgram{"dealhand", kUsage, runDealer, console::InputMode::Keys,
                                          cards::kVersion, cards::kLicence};
