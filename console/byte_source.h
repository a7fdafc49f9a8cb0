#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace console {

// What the next read of a terminal is for: single keys, or a line typed
// and edited in the terminal's own way.
enum class InputMode : uint8_t { Keys, Lines };

// Where input bytes come from. Key reads and line reads both take theirs
// from a source like this, so tests can script exactly what each read
// returns.
// Sources are never deleted through this base, and it has no pure
// functions, so the programs need none of the C++ runtime's support for
// either. Of itself it is an input that has ended.
class ByteSource {
 public:
  // As read(2), for a reader that wants `mode`: waits for at least one
  // byte; gives the count delivered, 0 at end of input, -1 on an error.
  virtual ssize_t read(uint8_t*, std::size_t, InputMode) { return 0; }
  // Whether a read would return within `ms` milliseconds (a byte, the end
  // or an error); false when none came in that time.
  virtual bool byteWithin(int, InputMode) { return true; }

 protected:
  ~ByteSource() = default;
};

class Terminal;

// A file descriptor. When `terminal` is given, each read first asks it
// for the read's mode. A descriptor set non-blocking is waited for, never
// taken as ended.
class FdSource final : public ByteSource {
 public:
  FdSource(int fd, Terminal* terminal) : fd_(fd), terminal_(terminal) {}
  ssize_t read(uint8_t* into, std::size_t size, InputMode mode) override;
  bool byteWithin(int ms, InputMode mode) override;

 private:
  void prepare(InputMode mode);
  int fd_;
  Terminal* terminal_;
};

// Standard input, in the mode its program's terminal is asked for.
ByteSource& standardSource();

}  // namespace console
