/* The deal cycle written straightforwardly in C with stdio, as a yardstick
   for the cost of one cycle: the same generator, shuffle, deal, tally,
   verdicts and listing, printed with printf and read with getchar. */
#include <stdio.h>
#include <string.h>
#include <time.h>

/* One card of a hand, and by the same layout one slot of the face tally. In a hand cOrder is the
   card's place in the deck, 1 to 52; in the tally findKinds makes it the number of cards with that
   face. */
typedef struct {
  const char *cSuit, *cFace;
  short cOrder;
} tHand;

static unsigned long state = 1;
static void seed(unsigned short s) { state = s; }
static short draw(void) {
  /* The mask keeps 32 bits where unsigned long is wider, so the sequence is the same on either
     width; the draw is bits 16 to 30, 0 to 32767. */
  state = (state * 22695477UL + 1UL) & 0xFFFFFFFFUL;
  return (short)((state >> 16) & 0x7FFF);
}

static const char *suit[4] = {"Hearts", "Diamonds", "Clubs", "Spades"};
static const char *face[13] = {"Ace", "Deuce", "Three", "Four", "Five", "Six", "Seven",
                               "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

static void shuffle(short deck[4][13]) {
  for (short card = 1; card <= 52; ++card) {
    short row, column;
    /* A cell already taken is drawn again, so the count of draws varies with the seed. The grid
       must come in zeroed: 52 cards need all 52 cells free. */
    do {
      row = draw() % 4;
      column = draw() % 13;
    } while (deck[row][column] != 0);
    deck[row][column] = card;
  }
}

/* The range takes in hand[indx], the slot still being filled. Its cOrder is 0 until deal sets it,
   and a draw is at least 1, so it never matches. */
static int checkOrder(short indx, short order, const tHand *hand) {
  for (short i = 0; i <= indx; ++i)
    if (hand[i].cOrder == order) return 1;
  return 0;
}

static void deal(short deck[4][13], tHand *hand) {
  for (short cnt = 0; cnt < 5; ++cnt) {
    short card;
    do card = draw() % 52 + 1;
    while (checkOrder(cnt, card, hand));
    hand[cnt].cOrder = card;
  }
  for (short cnt = 0; cnt < 5; ++cnt)
    for (short row = 0; row < 4; ++row)
      for (short column = 0; column < 13; ++column)
        if (deck[row][column] == hand[cnt].cOrder) {
          hand[cnt].cSuit = suit[row];
          hand[cnt].cFace = face[column];
          break;
        }
}

/* Each face is counted in its own slot, so King, Four, King leaves King 2, Four 1. Faces are
   compared as pointers, which works because deal copies them from the one face table. */
static void findKinds(const tHand *hand, tHand *cards) {
  for (int i = 0; i < 5; ++i) {
    int found = 0, j;
    for (j = 0; j < 5; ++j) {
      if (hand[i].cFace == cards[j].cFace) {
        cards[j].cOrder++;
        found = 1;
      }
      if (cards[j].cFace[0] == '\0') break;
    }
    /* Here j is the free slot the scan stopped at. */
    if (!found && j < 5) {
      cards[j].cFace = hand[i].cFace;
      cards[j].cOrder = 1;
    }
  }
}

static int slots(const tHand *cards, int count) {
  int n = 0;
  for (int j = 0; j < 5; ++j) n += cards[j].cOrder == count;
  return n;
}

static int flush(const tHand *hand) {
  for (int i = 1; i < 5; ++i)
    if (strcmp(hand[i].cSuit, hand[0].cSuit) != 0) return 0;
  return 1;
}

static int straight(const tHand *hand) {
  int rank[5], low = 15;
  if (!flush(hand)) return 0;
  for (int i = 0; i < 5; ++i) {
    rank[i] = 0;
    for (int j = 0; j < 13; ++j)
      if (strcmp(hand[i].cFace, face[j]) == 0) rank[i] = j == 0 ? 14 : j + 1;
    if (rank[i] < low) low = rank[i];
  }
  /* An Ace ranks 14, so a run of five can start no higher than 10. */
  if (low > 10) return 0;
  for (int step = 0; step < 4; ++step) {
    int found = 0;
    ++low;
    for (int i = 0; i < 5; ++i) found |= rank[i] == low;
    if (!found) return 0;
  }
  return 1;
}

int main(void) {
  short deck[4][13];
  tHand hand[5], cards[5];
  int key;
  do {
    memset(deck, 0, sizeof deck);
    for (int i = 0; i < 5; ++i) {
      /* Cleared every round, as findKinds adds to the counts it finds. */
      hand[i].cSuit = hand[i].cFace = cards[i].cSuit = cards[i].cFace = "";
      hand[i].cOrder = cards[i].cOrder = 0;
    }
    /* Only the low 16 bits of the time seed the deal, so rounds within one second show the same
       hand. */
    seed((unsigned short)time(NULL));
    shuffle(deck);
    deal(deck, hand);
    findKinds(hand, cards);
    printf("\n\n");
    for (int i = 0; i < 5; ++i)
      printf("%-10s  %-8s          (Card order in deck: %d)\n", hand[i].cSuit, hand[i].cFace,
             hand[i].cOrder);
    printf("\n\n");
    printf("The hand %s a pair\n", slots(cards, 2) == 1 ? "contains" : "doesn't contain");
    printf("The hand %s two pair\n", slots(cards, 2) == 2 ? "contains" : "doesn't contain");
    printf("The hand %s three kind\n", slots(cards, 3) ? "contains" : "doesn't contain");
    printf("The hand %s four kind\n", slots(cards, 4) ? "contains" : "doesn't contain");
    printf("The hand %s flush\n", flush(hand) ? "is" : "is not");
    printf("The hand %s straight\n", straight(hand) ? "is" : "is not");
    printf("\n\nPress any key to continue, ESC to exit...");
    key = getchar();
  } while (key != 27 && key != EOF);
  return 0;
}
