#include "cards.h"

#include "console/random.h"

const char* const suit[kSuits] = {"Hearts", "Diamonds", "Clubs", "Spades"};
const char* const face[kFaces] = {"Ace",  "Deuce", "Three", "Four", "Five",  "Six", "Seven",
                                  "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const kEmpty = "";

void shuffle(int16_t wDeck[kSuits][kFaces]) {
  for (int16_t card = 1; card <= kSuits * kFaces; ++card) {
    int16_t row, column;
    do {
      row = static_cast<int16_t>(drawRandom() % kSuits);
      column = static_cast<int16_t>(drawRandom() % kFaces);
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
  for (int16_t cnt = 0; cnt < kHandSize; ++cnt) {
    const int16_t order = wHand[cnt].cOrder;
    for (int16_t row = 0; row < kSuits; ++row)
      for (int16_t column = 0; column < kFaces; ++column)
        if (wDeck[row][column] == order) {
          wHand[cnt].cSuit = wSuit[row];
          wHand[cnt].cFace = wFace[column];
          break;
        }
  }
}
