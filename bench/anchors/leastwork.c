/* The deal cycle with the least work that writes dealhand's bytes: the same
   generator, shuffle and draws (fixed work), every text made once at the
   start, the cards named through an index of the grid, and the output
   held in 512-byte blocks written with write(2), as dealhand writes them.
   tools/measure checks that its bytes are dealhand's. */
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Unsigned arithmetic wraps by itself, so with a 32-bit unsigned no mask is needed in draw. */
static unsigned state = 1;
static short draw(void) {
  state = state * 22695477u + 1u;
  return (short)((state >> 16) & 0x7FFF);
}

static const char *suit[4] = {"Hearts", "Diamonds", "Clubs", "Spades"};
static const char *face[13] = {"Ace", "Deuce", "Three", "Four", "Five", "Six", "Seven",
                               "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

static char out[512];
static size_t held;

/* Gathers text in out and writes a block only when more text comes than the block has room for, so
   held may stand at 512 between calls. With 500 held, a text of 51 bytes puts 12 in this block and
   39 in the next. */
static void put(const char *text, size_t n) {
  while (n > sizeof out - held) {
    size_t room = sizeof out - held;
    memcpy(out + held, text, room);
    text += room;
    n -= room;
    if (write(1, out, sizeof out) < 0) return;
    held = 0;
  }
  memcpy(out + held, text, n);
  held += n;
}

/* "Suit      Face  ...(Card order in deck: " for every card. */
static char prefix[4][13][56];
static size_t prefixLength;
static char number[53][8];
static size_t numberLength[53];

static void makeTexts(void) {
  for (int s = 0; s < 4; ++s)
    for (int f = 0; f < 13; ++f) {
      char *p = prefix[s][f];
      memset(p, ' ', 56);
      memcpy(p, suit[s], strlen(suit[s]));
      /* The face starts at 12 and the bracket at 30, the columns that %-10s, two spaces, %-8s and
         ten spaces give. */
      memcpy(p + 12, face[f], strlen(face[f]));
      memcpy(p + 30, "(Card order in deck: ", 21);
    }
  /* 30 bytes up to the bracket and the 21 of its text; the rest of the 56 is never put. */
  prefixLength = 51;
  for (int n = 1; n <= 52; ++n) {
    /* Card 7 takes 4 bytes with its bracket and line end, card 17 takes 5; entry 0 stays empty, as
       cards count from 1. */
    char *p = number[n];
    if (n >= 10) *p++ = (char)('0' + n / 10);
    *p++ = (char)('0' + n % 10);
    memcpy(p, ")\r\n", 3);
    numberLength[n] = (size_t)(p + 3 - number[n]);
  }
}

/* Expands to two values, the text and its length without the NUL, so it fills both a verdict entry
   and the two arguments of put. */
#define TEXT(s) s, sizeof s - 1
static const struct {
  const char *text;
  size_t length;
} verdict[6][2] = {
    {{TEXT("The hand doesn't contain a pair\r\n")}, {TEXT("The hand contains a pair\r\n")}},
    {{TEXT("The hand doesn't contain two pair\r\n")}, {TEXT("The hand contains two pair\r\n")}},
    {{TEXT("The hand doesn't contain three kind\r\n")}, {TEXT("The hand contains three kind\r\n")}},
    {{TEXT("The hand doesn't contain four kind\r\n")}, {TEXT("The hand contains four kind\r\n")}},
    {{TEXT("The hand is not flush\r\n")}, {TEXT("The hand is flush\r\n")}},
    {{TEXT("The hand is not straight\r\n")}, {TEXT("The hand is straight\r\n")}},
};

static unsigned char keys[512];
static size_t keyAt, keyCount;
static int nextKey(void) {
  if (keyAt == keyCount) {
    ssize_t n = read(0, keys, sizeof keys);
    /* End of input and a failed read count as ESC, which ends the loop in main. */
    if (n <= 0) return 27;
    keyAt = 0;
    keyCount = (size_t)n;
  }
  return keys[keyAt++];
}

static void cycle(void) {
  short deck[4][13];
  memset(deck, 0, sizeof deck);
  state = (unsigned short)time(NULL);
  for (short card = 1; card <= 52; ++card) {
    short row, column;
    do {
      row = draw() % 4;
      column = draw() % 13;
    } while (deck[row][column] != 0);
    deck[row][column] = card;
  }
  short order[5];
  for (int cnt = 0; cnt < 5; ++cnt) {
    short card;
    int taken;
    do {
      card = draw() % 52 + 1;
      taken = 0;
      /* order[cnt] is not set yet, so the last step gives 0 without reading it. */
      for (int i = 0; i <= cnt; ++i) taken |= i < cnt ? order[i] == card : 0;
    } while (taken);
    order[cnt] = card;
  }
  /* Indexed by card number 1 to 52, hence 53 entries; the shuffle has filled every cell, so every
     entry from 1 up is set. */
  unsigned char rowOf[53], columnOf[53];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 13; ++column) {
      rowOf[deck[row][column]] = (unsigned char)row;
      columnOf[deck[row][column]] = (unsigned char)column;
    }
  int faces[13] = {0}, sameSuit = 1, low = 15;
  put(TEXT("\r\n\r\n"));
  for (int i = 0; i < 5; ++i) {
    int s = rowOf[order[i]], f = columnOf[order[i]];
    put(prefix[s][f], prefixLength);
    put(number[order[i]], numberLength[order[i]]);
    ++faces[f];
    sameSuit &= s == rowOf[order[0]];
    int rank = f == 0 ? 14 : f + 1;
    if (rank < low) low = rank;
  }
  int pairs = 0, three = 0, four = 0;
  for (int f = 0; f < 13; ++f) {
    pairs += faces[f] == 2;
    three |= faces[f] == 3;
    four |= faces[f] == 4;
  }
  /* A flush has five faces; it is straight when they run from the lowest. */
  int straight = sameSuit && low <= 10;
  /* With low 10 this looks at ranks 11 to 14, and 14 is the Ace at index 0. The loop stops at the
     first gap and does not start without a flush. */
  for (int rank = low + 1; straight && rank <= low + 4; ++rank)
    straight = faces[rank == 14 ? 0 : rank - 1] == 1;
  put(TEXT("\r\n\r\n"));
  const int verdicts[6] = {pairs == 1, pairs == 2, three, four, sameSuit, straight};
  for (int v = 0; v < 6; ++v) put(verdict[v][verdicts[v]].text, verdict[v][verdicts[v]].length);
  put(TEXT("\r\n\r\nPress any key to continue, ESC to exit..."));
}

int main(void) {
  makeTexts();
  do cycle();
  while (nextKey() != 27);
  /* put leaves the last block, full or part, in out, so it is written here. */
  if (held && write(1, out, held) < 0) return 1;
  return 0;
}
