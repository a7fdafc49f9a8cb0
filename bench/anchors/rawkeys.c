/* The least a key read on a terminal can cost: raw mode, one read a key,
   and for each key but ESC the bytes of a screen written with write(2),
   the bytes taken from the file its argument names (one deal cycle of
   dealhand's, as it reached the terminal). tools/measure times a key to
   its screen in this and in dealhand. */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

static char screen[8192];

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  ssize_t length = fd < 0 ? -1 : read(fd, screen, sizeof screen);
  if (length <= 0) return 1;
  struct termios found, raw;
  tcgetattr(0, &found);
  raw = found;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  if (write(1, screen, (size_t)length) < 0) return 1;
  for (char key; read(0, &key, 1) == 1 && key != 27;)
    if (write(1, screen, (size_t)length) < 0) break;
  tcsetattr(0, TCSANOW, &found);
  return 0;
}
