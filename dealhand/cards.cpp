#include "cards.h"

#include "console/random.h"

const char* const suit[kSuits] = {"Hearts", "Diamonds", "Clubs", "Spades"};
const char* const face[kFaces] = {"Ace",  "Deuce", "Three", "Four", "Five",  "Six", "Seven",
                                  "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const kEmpty = "";

void shuffle(int16_t wDeck[kSuits][kFaces]) {
  for (int16_t card = 1; card <= kSuits * kFaces; ++card) {
    // Unsigned: a draw is never negative, and the remainders of unsigned
    // values take the compiler fewer steps.
    unsigned row, column;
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
      card = static_cast<int16_t>(drawRandom() % (kSuits * kFaces) + 1);
    } while (checkOrder(cnt, card, wHand) == 1);
    wHand[cnt].cOrder = card;
  }
  // Where each deck position lies in the grid, found in one pass; -1 for
  // a position on no cell.
  struct Cell {
    int8_t row, column;
  } cellOf[kSuits * kFaces + 1];
  __builtin_memset(cellOf, -1, sizeof cellOf);
  for (int16_t row = 0; row < kSuits; ++row) {
#pragma GCC unroll 13
    for (int16_t column = 0; column < kFaces; ++column) {
      auto order = static_cast<uint16_t>(wDeck[row][column]);
      if (order - 1u < kSuits * kFaces)
        cellOf[order] = {static_cast<int8_t>(row), static_cast<int8_t>(column)};
    }
  }
  for (int16_t cnt = 0; cnt < kHandSize; ++cnt) {
    const Cell at = cellOf[wHand[cnt].cOrder];
    if (at.row < 0) continue;  // on no cell: the names stay empty
    wHand[cnt].cSuit = wSuit[at.row];
    wHand[cnt].cFace = wFace[at.column];
  }
}
