#include "dealhand/cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/random/random.h"

namespace {

struct Deck {
  int16_t cells[kSuits][kFaces] = {};
};

struct Hand {
  tHand cards[kHandSize];
  Hand() {
    for (tHand& c : cards) c = tHand{kEmpty, kEmpty, 0};
  }
};

// The generator's next three draws, standing for where it has got to.
std::vector<int16_t> nextDraws() { return {drawRandom(), drawRandom(), drawRandom()}; }

std::vector<int16_t> drawsAfter(uint16_t seed, int draws) {
  seedRandom(seed);
  for (int i = 0; i < draws; ++i) drawRandom();
  return nextDraws();
}

TEST(Shuffle, SeedOneLaysOutTheKnownDeck) {
  Deck deck;
  seedRandom(1);
  shuffle(deck.cells);
  EXPECT_EQ(deck.cells[2][0], 1) << "346 mod 4 = 2, 130 mod 13 = 0: the Ace of Clubs";
  EXPECT_EQ(std::vector<int16_t>(deck.cells[0], deck.cells[0] + kFaces),
            (std::vector<int16_t>{34, 37, 31, 52, 5, 20, 3, 51, 8, 29, 28, 6, 13}));
  std::vector<int16_t> after = nextDraws();
  EXPECT_EQ(after, drawsAfter(1, 608)) << "the shuffle takes 608 draws";
}

// How many draws took the generator from `seed` to where it is now,
// found by replaying the generator itself from the seed; -1 when that
// takes more than `most` draws, as it would were the shuffle not drawing
// from it.
int drawsSince(uint16_t seed, int most = 4000) {
  const uint32_t reached = console::randomState;
  seedRandom(seed);
  for (int draws = 0; draws <= most; ++draws) {
    if (console::randomState == reached) return draws;
    drawRandom();
  }
  return -1;
}

TEST(Shuffle, EverySeedEndsWithFiftyTwoDistinctPositionsAndDealsFiveCards) {
  int fewest = 1 << 30, most = 0;
  for (int seed = 0; seed <= 65535; ++seed) {
    Deck deck;
    seedRandom(static_cast<uint16_t>(seed));
    shuffle(deck.cells);
    int draws = drawsSince(static_cast<uint16_t>(seed));
    ASSERT_GE(draws, 0) << "seed " << seed << ": the shuffle did not draw from the generator";
    int attempts = draws / 2;
    fewest = std::min(fewest, attempts);
    most = std::max(most, attempts);
    uint64_t seen = 0;
    for (auto& row : deck.cells)
      for (int16_t cell : row)
        if (cell >= 1 && cell <= 52) seen |= uint64_t{1} << cell;
    ASSERT_EQ(seen, ((uint64_t{1} << 53) - 1) & ~uint64_t{1}) << "seed " << seed;

    Hand hand;
    deal(deck.cells, suit, face, hand.cards);
    std::set<int16_t> positions;
    std::set<std::pair<std::string, std::string>> cards;
    for (const tHand& c : hand.cards) {
      positions.insert(c.cOrder);
      cards.insert({c.cSuit, c.cFace});
      ASSERT_TRUE(c.cOrder >= 1 && c.cOrder <= 52) << "seed " << seed;
    }
    ASSERT_EQ(positions.size(), 5u) << "seed " << seed;
    ASSERT_EQ(cards.size(), 5u) << "seed " << seed;
  }
  EXPECT_EQ(fewest, 98);
  EXPECT_EQ(most, 791);
}

TEST(CheckOrder, LooksAtRecordsZeroThroughIndxInclusive) {
  Hand hand;
  hand.cards[0].cOrder = 7;
  hand.cards[2].cOrder = 9;
  hand.cards[3].cOrder = 11;
  struct Row {
    int16_t indx, order, found;
  } rows[] = {{0, 7, 1}, {0, 9, 0}, {2, 9, 1}, {2, 11, 0}, {4, 11, 1}, {4, 12, 0}, {1, 0, 1}};
  for (const Row& r : rows)
    EXPECT_EQ(checkOrder(r.indx, r.order, hand.cards), r.found) << r.indx << " " << r.order;
}

struct Card {
  std::string suit, face;
  int16_t order;
  bool operator==(const Card&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Card& c) {
  return out << c.suit << " " << c.face << " at " << c.order;
}

struct DealCase {
  uint16_t seed;
  std::vector<Card> hand;
  int dealDraws;  // the repeats of an earlier position are drawn again
};

const DealCase kDeals[] = {
    {1,
     {{"Diamonds", "Deuce", 50}, {"Hearts", "King", 13}, {"Clubs", "King", 46},
      {"Diamonds", "Ten", 27}, {"Diamonds", "Jack", 38}},
     5},
    {42,
     {{"Hearts", "Ten", 20}, {"Diamonds", "Ten", 44}, {"Spades", "Five", 23},
      {"Spades", "Four", 42}, {"Diamonds", "Five", 45}},
     7},
    {10507,
     {{"Diamonds", "Five", 45}, {"Diamonds", "Deuce", 11}, {"Diamonds", "Three", 50},
      {"Diamonds", "Six", 20}, {"Diamonds", "Four", 23}},
     6},
};

TEST(Deal, KnownSeedsDealTheirHands) {
  for (const DealCase& c : kDeals) {
    Deck deck;
    Hand hand;
    seedRandom(c.seed);
    shuffle(deck.cells);
    deal(deck.cells, suit, face, hand.cards);
    std::vector<int16_t> afterDeal = nextDraws();

    std::vector<Card> got;
    for (const tHand& t : hand.cards) got.push_back({t.cSuit, t.cFace, t.cOrder});
    EXPECT_EQ(got, c.hand) << "seed " << c.seed;

    Deck replay;
    seedRandom(c.seed);
    shuffle(replay.cells);
    for (int i = 0; i < c.dealDraws; ++i) drawRandom();
    EXPECT_EQ(afterDeal, nextDraws()) << "seed " << c.seed << " deals in " << c.dealDraws << " draws";
  }
}

TEST(Deal, NamesAreEntriesOfTheTables) {
  Deck deck;
  Hand hand;
  seedRandom(1);
  shuffle(deck.cells);
  deal(deck.cells, suit, face, hand.cards);
  EXPECT_EQ(hand.cards[1].cFace, face[12]) << "the same entry, not an equal text";
  EXPECT_EQ(hand.cards[1].cFace, hand.cards[2].cFace) << "both Kings point to one entry";
  EXPECT_EQ(hand.cards[0].cSuit, suit[1]);
}

}  // namespace
