/*
 * Judges a dealt hand along two paths. findKinds tallies the cards by face, and the pair, three
 * and four verdicts count slots in that tally, while flush and straight read the hand itself. The
 * tally therefore has to come from the same hand before printVerdicts is called, or its lines
 * would mix two hands.
 */
#include "evaluate.h"

#include <cstring>
#include <iterator>

#include "console/console.h"

namespace {

int16_t countSlotsHolding(const tHand wCards[kHandSize], int16_t count) {
  int16_t slots = 0;
  for (int16_t j = 0; j < kHandSize; ++j)
    if (wCards[j].cOrder == count) ++slots;
  return slots;
}

int16_t rankOf(const char* cardFace, const char* const wFace[kFaces]) {
  // The Ace is entry 0 and ranks 14; another entry ranks one above its index, so entry 1 gives 2
  // and entry 12 gives 13. A face not in the table gives 0.
  for (int16_t j = 0; j < kFaces; ++j)
    if (std::strcmp(cardFace, wFace[j]) == 0) return j == 0 ? 14 : static_cast<int16_t>(j + 1);
  return 0;
}

}  // namespace

void findKinds(const tHand wHand[kHandSize], tHand wCards[kHandSize]) {
  for (int16_t i = 0; i < kHandSize; ++i) {
    int16_t isFound = 0;
    int16_t j = 0;
    for (; j < kHandSize; ++j) {
      // Compares pointers, so two cards share a slot only when both point at the same face text.
      if (wHand[i].cFace == wCards[j].cFace) {
        ++wCards[j].cOrder;
        isFound = 1;
      }
      // Slots fill from the front, so the first empty one ends the search and is where a new face
      // goes.
      if (wCards[j].cFace[0] == '\0') break;
    }
    if (isFound == 0 && j < kHandSize) {
      wCards[j].cFace = wHand[i].cFace;
      wCards[j].cOrder = 1;
    }
  }
}

int16_t handContainsOnePair(const tHand wCards[kHandSize]) {
  int16_t onePairCount = countSlotsHolding(wCards, 2);
  return onePairCount == 1 ? 1 : 0;
}

int16_t handContainsTwoPair(const tHand wCards[kHandSize]) {
  int16_t twoPairCount = countSlotsHolding(wCards, 2);
  return twoPairCount == 2 ? 1 : 0;
}

int16_t handContainsThreeKind(const tHand wCards[kHandSize]) {
  return countSlotsHolding(wCards, 3) > 0 ? 1 : 0;
}

int16_t handContainsFourKind(const tHand wCards[kHandSize]) {
  return countSlotsHolding(wCards, 4) > 0 ? 1 : 0;
}

int16_t handIsFlush(const tHand wHand[kHandSize]) {
  const char* suitName = wHand[0].cSuit;
  for (int16_t i = 1; i < kHandSize; ++i)
    if (std::strcmp(wHand[i].cSuit, suitName) != 0) return 0;
  return 1;
}

int16_t handIsStraight(const tHand wHand[kHandSize], const char* const wFace[kFaces]) {
  if (handIsFlush(wHand) == 0) return 0;
  int16_t cardIndex[kHandSize];
  for (int16_t i = 0; i < kHandSize; ++i) cardIndex[i] = rankOf(wHand[i].cFace, wFace);
  int16_t Index = 15;
  for (int16_t i = 0; i < kHandSize; ++i)
    if (cardIndex[i] < Index) Index = cardIndex[i];
  // A run of five starting above 10 would have to pass 14, the highest rank.
  if (Index > 10) return 0;
  for (int16_t step = 0; step < 4; ++step) {
    // From a lowest rank of 9 this looks for 10, 11, 12 and 13; a repeated rank leaves one of them
    // missing.
    ++Index;
    int16_t IsFound = 0;
    for (int16_t i = 0; i < kHandSize; ++i)
      if (cardIndex[i] == Index) IsFound = 1;
    if (IsFound == 0) return 0;
  }
  return 1;
}

namespace {

// Each verdict line whole, as it reads when the verdict holds and when it
// does not.
struct VerdictLine {
  console::Format<> holds, fails;
};

constexpr VerdictLine kVerdictLines[] = {
    {"The hand contains a pair\n", "The hand doesn't contain a pair\n"},
    {"The hand contains two pair\n", "The hand doesn't contain two pair\n"},
    {"The hand contains three kind\n", "The hand doesn't contain three kind\n"},
    {"The hand contains four kind\n", "The hand doesn't contain four kind\n"},
    {"The hand is flush\n", "The hand is not flush\n"},
    {"The hand is straight\n", "The hand is not straight\n"},
};

}  // namespace

void printVerdicts(const tHand wHand[kHandSize], const tHand wCards[kHandSize],
                   const char* const wFace[kFaces]) {
  const int16_t verdicts[] = {
      handContainsOnePair(wCards),  handContainsTwoPair(wCards), handContainsThreeKind(wCards),
      handContainsFourKind(wCards), handIsFlush(wHand),          handIsStraight(wHand, wFace),
  };
  // Checks the counts only: the order of the calls above has to follow kVerdictLines, or a line
  // would tell another verdict.
  static_assert(std::size(verdicts) == std::size(kVerdictLines));
  for (std::size_t i = 0; i < std::size(verdicts); ++i)
    print(verdicts[i] ? kVerdictLines[i].holds : kVerdictLines[i].fails);
}
