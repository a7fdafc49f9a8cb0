#pragma once
#include <cstdint>

#include "cards.h"

// Tallies the hand's faces into the reset table: one slot a distinct face,
// in the order each face first occurs, `cOrder` counting its cards.
void findKinds(const tHand wHand[kHandSize], tHand wCards[kHandSize]);

// Verdicts from the tally; each gives 1 or 0. "One pair" means exactly one.
int16_t handContainsOnePair(const tHand wCards[kHandSize]);
int16_t handContainsTwoPair(const tHand wCards[kHandSize]);
int16_t handContainsThreeKind(const tHand wCards[kHandSize]);
int16_t handContainsFourKind(const tHand wCards[kHandSize]);

// Verdicts from the hand. Only a flush can be a straight; the Ace ranks
// high (14) only.
int16_t handIsFlush(const tHand wHand[kHandSize]);
int16_t handIsStraight(const tHand wHand[kHandSize], const char* const wFace[kFaces]);

// Prints the six verdict lines.
void printVerdicts(const tHand wHand[kHandSize], const tHand wCards[kHandSize],
                   const char* const wFace[kFaces]);
