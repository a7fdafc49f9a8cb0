#pragma once
#include <cstdint>

// One card: its suit and face are entries of `suit` and `face` (or the empty
// text), so two cards have the same face exactly when they point to the same
// entry. In the face tally `cOrder` is a count instead of a deck position.
struct tHand {
  const char* cSuit;
  const char* cFace;
  int16_t cOrder;
};

constexpr int16_t kSuits = 4;
constexpr int16_t kFaces = 13;
constexpr int16_t kHandSize = 5;

extern const char* const suit[kSuits];
extern const char* const face[kFaces];
// The reset value of a card's names.
extern const char* const kEmpty;

// Numbers the 52 cells of the zeroed deck grid (row suit, column face) with
// distinct positions 1..52 in random order.
void shuffle(int16_t wDeck[kSuits][kFaces]);

// 1 if any of oHand[0] through oHand[indx] lies at `order`, else 0.
int16_t checkOrder(int16_t indx, int16_t order, const tHand oHand[kHandSize]);

// Draws five distinct deck positions into the reset hand and names the card
// at each.
void deal(const int16_t wDeck[kSuits][kFaces], const char* const wSuit[kSuits],
          const char* const wFace[kFaces], tHand wHand[kHandSize]);
