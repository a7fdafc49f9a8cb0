/*
 * Checks the shuffle and the deal against layouts and hands known for certain seeds, and against a
 * second working-out of the rules for each of the 65536 seeds. The tests share the program's one
 * generator, so each that shuffles seeds it first. How far a shuffle or deal has moved the
 * generator is checked too, since an extra or missing draw would change what comes after it.
 */
#include "dealhand/cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/random/random.h"

namespace {

struct Deck {
  int16_t cells[kSuits][kFaces] = {};
};

struct Hand {
  tHand cards[kHandSize];
  // Position 0 is on no card, and the names must point to real text, as listingOf turns them into
  // strings.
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
  // Taken before drawsAfter seeds the generator anew; inside one EXPECT_EQ the two calls could run
  // in either order.
  std::vector<int16_t> after = nextDraws();
  EXPECT_EQ(after, drawsAfter(1, 608)) << "the shuffle takes 608 draws";
}

// How many draws took the generator from `seed` to where it is now,
// found by replaying the generator itself from the seed; -1 when that
// takes more than `most` draws, as it would were the shuffle not drawing
// from it.
int drawsSince(uint16_t seed, int most = 4000) {
  // Noted first, as seeding overwrites it. When the count is found, the generator stands at this
  // same state again, so a deal can follow as if nothing had been replayed.
  const uint32_t reached = console::randomState;
  seedRandom(seed);
  for (int draws = 0; draws <= most; ++draws) {
    // Compared before drawing, so a generator still at its seed gives 0.
    if (console::randomState == reached) return draws;
    drawRandom();
  }
  return -1;
}

struct Card {
  std::string suit, face;
  int16_t order;
  // Compares the names as text, so a hand built from other tables can equal a dealt one.
  bool operator==(const Card&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Card& c) {
  return out << c.suit << " " << c.face << " at " << c.order;
}

std::vector<Card> listingOf(const Hand& hand) {
  std::vector<Card> cards;
  for (const tHand& t : hand.cards) cards.push_back({t.cSuit, t.cFace, t.cOrder});
  return cards;
}

// The hand a seed deals, worked out here on its own from the rules: the
// generator's formula, the shuffle's attempts, the five positions drawn,
// and the suit and face of the cell that holds each.
std::vector<Card> handByTheRules(uint16_t seed) {
  // Tables of its own, so that a wrong entry in the program's tables shows up as a difference.
  static const char* const kSuitNames[] = {"Hearts", "Diamonds", "Clubs", "Spades"};
  static const char* const kFaceNames[] = {"Ace",  "Deuce", "Three", "Four", "Five",
                                           "Six",  "Seven", "Eight", "Nine", "Ten",
                                           "Jack", "Queen", "King"};
  uint32_t state = seed;
  auto draw = [&state] {
    // Unsigned, so the product wraps modulo 2 to the 32nd. The shift is done before the mask: seed
    // 1 gives 22695478, whose upper half is 346, the first draw.
    state = state * 22695477u + 1u;
    return static_cast<int>(state >> 16 & 32767);
  };
  int grid[4][13] = {};
  for (int card = 1; card <= 52; ++card) {
    int row, column;
    do {
      row = draw() % 4;
      column = draw() % 13;
    } while (grid[row][column] != 0);
    grid[row][column] = card;
  }
  std::vector<Card> hand;
  while (hand.size() < 5) {
    int16_t position = static_cast<int16_t>(draw() % 52 + 1);
    // A repeated position costs a draw but adds no card, so the hand is still short and the loop
    // goes on.
    if (std::any_of(hand.begin(), hand.end(), [&](const Card& c) { return c.order == position; }))
      continue;
    // Each position lies on exactly one cell, so one card is added for each position accepted.
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 13; ++column)
        if (grid[row][column] == position) hand.push_back({kSuitNames[row], kFaceNames[column], position});
  }
  return hand;
}

TEST(Shuffle, EverySeedEndsWithFiftyTwoDistinctPositionsAndDealsFiveCards) {
  int fewest = 1 << 30, most = 0;
  // An int, since a 16-bit counter would wrap to 0 after 65535 and never end the loop.
  for (int seed = 0; seed <= 65535; ++seed) {
    Deck deck;
    seedRandom(static_cast<uint16_t>(seed));
    shuffle(deck.cells);
    int draws = drawsSince(static_cast<uint16_t>(seed));
    ASSERT_GE(draws, 0) << "seed " << seed << ": the shuffle did not draw from the generator";
    // An attempt is one draw for the row and one for the column. The longest shuffle, 791
    // attempts, takes 1582 draws, well within the 4000 that drawsSince replays.
    int attempts = draws / 2;
    fewest = std::min(fewest, attempts);
    most = std::max(most, attempts);
    uint64_t seen = 0;
    for (auto& row : deck.cells)
      for (int16_t cell : row)
        if (cell >= 1 && cell <= 52) seen |= uint64_t{1} << cell;
    // Bits 1 to 52 set and bit 0 clear. With 52 cells and 52 different bits, no position is
    // missing or repeated.
    ASSERT_EQ(seen, ((uint64_t{1} << 53) - 1) & ~uint64_t{1}) << "seed " << seed;

    Hand hand;
    // Goes on from where the shuffle left the generator, as drawsSince stopped there.
    deal(deck.cells, suit, face, hand.cards);
    ASSERT_EQ(listingOf(hand), handByTheRules(static_cast<uint16_t>(seed))) << "seed " << seed;
  }
  EXPECT_EQ(fewest, 98);
  EXPECT_EQ(most, 791);
}

TEST(CheckOrder, LooksAtRecordsZeroThroughIndxInclusive) {
  Hand hand;
  hand.cards[0].cOrder = 7;
  hand.cards[2].cOrder = 9;
  hand.cards[3].cOrder = 11;
  // Record 3 holds 11, so a search through 2 misses it and one through 4 finds it. The last row
  // looks for 0, which record 1 still holds from its reset.
  struct Row {
    int16_t indx, order, found;
  } rows[] = {{0, 7, 1}, {0, 9, 0}, {2, 9, 1}, {2, 11, 0}, {4, 11, 1}, {4, 12, 0}, {1, 0, 1}};
  for (const Row& r : rows)
    EXPECT_EQ(checkOrder(r.indx, r.order, hand.cards), r.found) << r.indx << " " << r.order;
}

struct DealCase {
  uint16_t seed;
  std::vector<Card> hand;
  // Five when no draw repeats; seed 42 takes 7, so two draws were repeats.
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
    // The card at the last position, 52, is named too.
    {6,
     {{"Spades", "Jack", 52}, {"Spades", "Queen", 24}, {"Clubs", "Seven", 35},
      {"Hearts", "Queen", 43}, {"Diamonds", "Ten", 1}},
     5},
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
    // Read at once, before the replay below seeds the generator again.
    std::vector<int16_t> afterDeal = nextDraws();

    EXPECT_EQ(listingOf(hand), c.hand) << "seed " << c.seed;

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
  // Both sides are pointers, so this compares addresses and not letters.
  EXPECT_EQ(hand.cards[1].cFace, face[12]) << "the same entry, not an equal text";
  EXPECT_EQ(hand.cards[1].cFace, hand.cards[2].cFace) << "both Kings point to one entry";
  EXPECT_EQ(hand.cards[0].cSuit, suit[1]);
}

}  // namespace
