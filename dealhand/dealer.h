#pragma once
#include <cstdint>

#include "cards.h"

// One deal cycle on the caller's tables, from the screen clear to the
// prompt; gives the key that answered the prompt.
int16_t dealCycle(int16_t deck[kSuits][kFaces], tHand hand[kHandSize], tHand cards[kHandSize]);

// Deals cycle after cycle until ESC; gives the exit status.
int runDealer();
