/*
 * Deals hands until ESC: each cycle clears the screen and tables, seeds from the clock, shuffles,
 * deals, tallies, prints and waits for a key. The tables are reused, so the reset must come before
 * the shuffle, which needs zero cells.
 */
#include "dealer.h"

#include <cstring>

#include "console/console.h"
#include "evaluate.h"

namespace {

constexpr int16_t kEsc = 27;

void resetTables(int16_t deck[kSuits][kFaces], tHand hand[kHandSize], tHand cards[kHandSize]) {
  // The size is spelled out because the parameter is a pointer, whose sizeof is not the grid's.
  std::memset(deck, 0, sizeof(int16_t) * kSuits * kFaces);
  for (int16_t i = 0; i < kHandSize; ++i) {
    hand[i] = tHand{kEmpty, kEmpty, 0};
    cards[i] = tHand{kEmpty, kEmpty, 0};
  }
}

void listHand(const tHand hand[kHandSize]) {
  for (int16_t i = 0; i < kHandSize; ++i)
    print("%-10s  %-8s          (Card order in deck: %d)\n", hand[i].cSuit, hand[i].cFace,
          hand[i].cOrder);
}

}  // namespace

int16_t dealCycle(int16_t deck[kSuits][kFaces], tHand hand[kHandSize], tHand cards[kHandSize]) {
  clrscr();
  resetTables(deck, hand, cards);
  // Keeps the low 16 bits; cycles within one second deal the same hand.
  seedRandom(static_cast<uint16_t>(clockSeconds()));
  shuffle(deck);
  deal(deck, suit, face, hand);
  findKinds(hand, cards);
  print("\n\n");
  listHand(hand);
  print("\n\n");
  printVerdicts(hand, cards, face);
  print("\n\nPress any key to continue, ESC to exit...");
  return getch();
}

int runDealer() {
  int16_t deck[kSuits][kFaces];
  tHand hand[kHandSize];
  tHand cards[kHandSize];
  while (dealCycle(deck, hand, cards) != kEsc) {
  }
  return 0;
}
