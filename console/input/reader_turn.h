#pragma once
// The layer is for one thread. A read from a second thread while one is
// under way waits until that one has returned, rather than share the
// input's buffers with it: held for the length of one read.

namespace console {

class ReaderTurn {
 public:
  ReaderTurn();
  ~ReaderTurn();
  ReaderTurn(const ReaderTurn&) = delete;
  ReaderTurn& operator=(const ReaderTurn&) = delete;
};

// Gives the processor away for about a millisecond (the host's).
void pauseBriefly();

}  // namespace console
