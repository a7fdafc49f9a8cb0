#pragma once
// The one loop by which the layer's bytes leave it, on each host (posix/,
// windows/, web/): printed text, the screen's clears and echoes, the terminal's
// mode strings, --help and --version.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

// Standard output and standard error, on every host.
constexpr int kStandardOutput = 1, kStandardError = 2;

// How long a way out waits for a reader to take its last bytes.
constexpr int kEndingPatienceMs = 1000;
// How long a way out's undo of the terminal's modes waits for room before
// it takes the terminal to have stopped reading.
constexpr int kUndoPatienceMs = 100;

enum class Written : uint8_t { All, Failed, TimedOut };

struct WriteAll {
  // With patienceMs >= 0, as on the ways out: a reader that has not taken
  // all by then gets the rest dropped, so a program never waits for good
  // on a reader that has stopped reading (0: what it has room for now). `hurry`, asked as the loop goes
  // on, may cut a wait for ever down to such a wait.
  int patienceMs = -1;
  bool (*hurry)() = nullptr;
};

// Writes all of `bytes` to `fd`, going on after a signal, and waiting for
// a descriptor set non-blocking; Failed with the errno in `error`.
// Async-signal-safe.
Written writeAll(int fd, std::string_view bytes, WriteAll how = {}, int* error = nullptr);

}  // namespace console
