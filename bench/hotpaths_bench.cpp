// The hot paths one at a time: a deal, the judging of a hand, printing a
// listing line, and reading a number.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "console/output/print.h"
#include "console/random/random.h"
#include "console/input/scan.h"
#include "dealhand/cards.h"
#include "dealhand/evaluate.h"

namespace {

// Gives a hand before deal, and a tally before findKinds, their blank starting state.
void resetHand(tHand hand[kHandSize]) {
  for (int i = 0; i < kHandSize; ++i) hand[i] = {kEmpty, kEmpty, 0};
}

void ShuffleAndDeal(benchmark::State& state) {
  // Each iteration takes the next seed, wrapping after 65535, so the time is a mean over many
  // deals, whose draw counts differ.
  uint16_t seed = 0;
  for (auto _ : state) {
    int16_t deck[kSuits][kFaces] = {};
    tHand hand[kHandSize];
    resetHand(hand);
    seedRandom(seed++);
    shuffle(deck);
    deal(deck, suit, face, hand);
    benchmark::DoNotOptimize(hand);
  }
}
BENCHMARK(ShuffleAndDeal);

// The 64 hands are dealt before timing starts, so the loop times only the judging and the reset of
// the tally.
void Evaluate(benchmark::State& state) {
  tHand hands[64][kHandSize];
  for (uint16_t h = 0; h < 64; ++h) {
    int16_t deck[kSuits][kFaces] = {};
    resetHand(hands[h]);
    seedRandom(h);
    shuffle(deck);
    deal(deck, suit, face, hands[h]);
  }
  std::size_t h = 0;
  for (auto _ : state) {
    tHand cards[kHandSize];
    resetHand(cards);
    const tHand* hand = hands[h++ % 64];
    findKinds(hand, cards);
    // One sum takes in all six verdicts, so a single DoNotOptimize keeps every result in use.
    int16_t verdicts = handContainsOnePair(cards) + handContainsTwoPair(cards) +
                       handContainsThreeKind(cards) + handContainsFourKind(cards) +
                       handIsFlush(hand) + handIsStraight(hand, face);
    benchmark::DoNotOptimize(verdicts);
  }
}
BENCHMARK(Evaluate);

void PrintListingLine(benchmark::State& state) {
  int sink = open("/dev/null", O_WRONLY);
  {
    // The inner scope destroys out before sink is closed under it.
    console::Output out(sink, console::Output::Buffering::Buffered);
    for (auto _ : state)
      console::printTo(out, "%-10s  %-8s          (Card order in deck: %d)\n", suit[1], face[11],
                       int16_t{17});
  }
  close(sink);
}
BENCHMARK(PrintListingLine);

// Endless lines of input, as a pipe would give them.
class Lines : public console::ByteSource {
 public:
  // Fills the buffer with whole 14-byte lines only: 36 lines, 504 bytes, for a size of 512. A size
  // under 14 gives 0, which a ByteSource's reader takes as end of input.
  std::ptrdiff_t read(uint8_t* into, std::size_t size, console::InputMode) override {
    // The number is the least an int32_t holds, so each scan goes through a sign and ten digits.
    static const char kLine[] = "  -2147483648\n";
    std::size_t n = 0;
    while (n + sizeof kLine - 1 <= size) {
      std::memcpy(into + n, kLine, sizeof kLine - 1);
      n += sizeof kLine - 1;
    }
    return static_cast<std::ptrdiff_t>(n);
  }
  bool byteWithin(int, console::InputMode) override { return true; }
};

void ScanLong(benchmark::State& state) {
  Lines lines;
  console::InputStream in(lines);
  int32_t value = 0;
  for (auto _ : state) {
    console::scanFrom(in, "%ld", &value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(ScanLong);

}  // namespace

BENCHMARK_MAIN();
