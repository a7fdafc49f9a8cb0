/*
 * Lays positions 1 to 52 on a grid of suits by faces in random order, then draws five distinct
 * positions and names each card by the row and column that hold it. Dealing relies on a grid
 * already shuffled and a hand already reset. Both steps draw from the one generator, so the seed
 * set beforehand settles the whole hand.
 */
#include "cards.h"

#include "console/console.h"

const char* const suit[kSuits] = {"Hearts", "Diamonds", "Clubs", "Spades"};
const char* const face[kFaces] = {"Ace",  "Deuce", "Three", "Four", "Five",  "Six", "Seven",
                                  "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const kEmpty = "";

void shuffle(int16_t wDeck[kSuits][kFaces]) {
  for (int16_t card = 1; card <= kSuits * kFaces; ++card) {
    // Unsigned: a draw is never negative.
    unsigned row, column;
    // An attempt takes two draws, row first, in separate statements to fix their order. A grid
    // with no zero cell left would keep this loop going for ever.
    do {
      row = static_cast<unsigned>(drawRandom()) % kSuits;
      column = static_cast<unsigned>(drawRandom()) % kFaces;
    } while (wDeck[row][column] != 0);
    wDeck[row][column] = card;
  }
}

int16_t checkOrder(int16_t indx, int16_t order, const tHand oHand[kHandSize]) {
  for (int16_t i = 0; i <= indx; ++i)
    if (oHand[i].cOrder == order) return 1;
  return 0;
}

void deal(const int16_t wDeck[kSuits][kFaces], const char* const wSuit[kSuits],
          const char* const wFace[kFaces], tHand wHand[kHandSize]) {
  for (int16_t cnt = 0; cnt < kHandSize; ++cnt) {
    int16_t card;
    do {
      // The check includes the record being filled, which still holds 0 from the reset; a draw is
      // 1 to 52, so it never matches itself.
      card = static_cast<int16_t>(drawRandom() % (kSuits * kFaces) + 1);
    } while (checkOrder(cnt, card, wHand) == 1);
    wHand[cnt].cOrder = card;
  }
  // Each card named from the cell that holds its position; a position on
  // no cell leaves the names empty.
  for (int16_t cnt = 0; cnt < kHandSize; ++cnt)
    for (int16_t row = 0; row < kSuits; ++row)
      for (int16_t column = 0; column < kFaces; ++column)
        if (wDeck[row][column] == wHand[cnt].cOrder) {
          wHand[cnt].cSuit = wSuit[row];
          wHand[cnt].cFace = wFace[column];
          break;  // on with the next row
        }
}
