/*
 * Checks the verdict functions and the tally against hands written as suit and face numbers. Table
 * turns such a hand into cards, resets and fills the tally, and spells the six verdicts as one
 * string of T and F to compare with the expected one. The tally tests also look at the slots
 * directly, for their order and for what makes two faces the same.
 */
#include "dealhand/evaluate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values index the face table, so their order has to match it: Ace is 0 and King 12. Suit does
// the same for the suit table.
enum Face { Ace, Deuce, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King };
enum Suit { H, D, C, S };

struct Dealt {
  Suit s;
  Face f;
};

struct HandCase {
  const char* name;
  std::vector<Dealt> cards;
  std::string verdicts;  // pair, two pair, three, four, flush, straight
};

// In the full house the Sixes count 3 and the Nines 2, so pair and three both hold; four Aces fill
// one slot with 4, which leaves three at F.
const HandCase kHands[] = {
    {"nothing", {{H, Deuce}, {D, Five}, {C, Seven}, {S, Nine}, {H, Jack}}, "FFFFFF"},
    {"one pair", {{H, Deuce}, {D, Deuce}, {C, Seven}, {S, Nine}, {H, Jack}}, "TFFFFF"},
    {"two pair", {{H, Deuce}, {D, Deuce}, {C, Seven}, {S, Seven}, {H, Jack}}, "FTFFFF"},
    {"three of a kind", {{H, Six}, {D, Six}, {C, Six}, {S, Nine}, {H, Jack}}, "FFTFFF"},
    {"full house: a pair besides the three",
     {{H, Six}, {D, Six}, {C, Six}, {S, Nine}, {H, Nine}}, "TFTFFF"},
    {"four of a kind is not three", {{H, Ace}, {D, Ace}, {C, Ace}, {S, Ace}, {H, Jack}}, "FFFTFF"},
    {"run of mixed suits is no straight",
     {{H, Nine}, {D, Ten}, {C, Jack}, {S, Queen}, {H, King}}, "FFFFFF"},
    {"run in one suit, out of order",
     {{C, Queen}, {C, Nine}, {C, King}, {C, Ten}, {C, Jack}}, "FFFFTT"},
    {"Ten to Ace in Hearts: the Ace ranks 14",
     {{H, Ten}, {H, Jack}, {H, Queen}, {H, King}, {H, Ace}}, "FFFFTT"},
    {"Ace to Five in Spades: the Ace never ranks 1",
     {{S, Ace}, {S, Deuce}, {S, Three}, {S, Four}, {S, Five}}, "FFFFTF"},
    {"Deuce to Six in Diamonds", {{D, Five}, {D, Deuce}, {D, Three}, {D, Six}, {D, Four}},
     "FFFFTT"},
    {"five Clubs with no run", {{C, Deuce}, {C, Five}, {C, Seven}, {C, Nine}, {C, King}}, "FFFFTF"},
    {"Jack to Ace needs a lowest rank of 10 or less",
     {{H, Jack}, {H, Queen}, {H, King}, {H, Ace}, {H, Nine}}, "FFFFTF"},
};

struct Table {
  tHand hand[kHandSize];
  tHand cards[kHandSize];
  explicit Table(const std::vector<Dealt>& dealt) {
    // The cards are read by index, so a hand needs kHandSize of them.
    for (int i = 0; i < kHandSize; ++i) {
      hand[i] = {suit[dealt[i].s], face[dealt[i].f], static_cast<int16_t>(i + 1)};
      // findKinds adds to what it finds, so each slot has to start with an empty face and a count
      // of 0.
      cards[i] = {kEmpty, kEmpty, 0};
    }
    findKinds(hand, cards);
  }
  std::string verdicts() const {
    std::string v;
    for (int16_t r : {handContainsOnePair(cards), handContainsTwoPair(cards),
                      handContainsThreeKind(cards), handContainsFourKind(cards), handIsFlush(hand),
                      handIsStraight(hand, face)}) {
      EXPECT_TRUE(r == 0 || r == 1) << "a predicate gives 1 or 0";
      v += r ? 'T' : 'F';
    }
    return v;
  }
};

TEST(Verdicts, EachHandGetsItsSixVerdicts) {
  for (const HandCase& c : kHands) EXPECT_EQ(Table(c.cards).verdicts(), c.verdicts) << c.name;
}

TEST(FindKinds, SlotsFollowFirstOccurrenceAndStopAtTheFirstEmpty) {
  // Three slots fill in order of first sight, King, Ace, Deuce; two of them count 2, which makes
  // two pair and not one.
  Table t({{H, King}, {D, Ace}, {C, King}, {S, Deuce}, {H, Ace}});
  struct Slot {
    const char* face;
    int16_t count;
  } expected[] = {{"King", 2}, {"Ace", 2}, {"Deuce", 1}, {"", 0}, {"", 0}};
  for (int j = 0; j < kHandSize; ++j) {
    EXPECT_STREQ(t.cards[j].cFace, expected[j].face) << "slot " << j;
    EXPECT_EQ(t.cards[j].cOrder, expected[j].count) << "slot " << j;
    EXPECT_STREQ(t.cards[j].cSuit, "") << "the tally keeps no suit";
  }
  EXPECT_EQ(t.verdicts().substr(0, 2), "FT");
}

TEST(FindKinds, FacesAreTheSameByTableEntryNotByText) {
  // A face text equal to "King" that is not the table's entry is another face.
  static const char otherKing[] = "King";
  tHand hand[kHandSize] = {{suit[H], face[King], 1}, {suit[D], otherKing, 2},
                           {suit[C], face[Deuce], 3}, {suit[S], face[Five], 4},
                           {suit[H], face[Nine], 5}};
  tHand cards[kHandSize];
  for (tHand& c : cards) c = {kEmpty, kEmpty, 0};
  findKinds(hand, cards);
  // Each King gets a slot of its own, so no count reaches 2 and there is no pair.
  EXPECT_EQ(cards[0].cOrder, 1);
  EXPECT_EQ(cards[1].cOrder, 1);
  EXPECT_EQ(handContainsOnePair(cards), 0);
}

}  // namespace
