#pragma once
#include <cstddef>

// Writing to a descriptor, as the host does it (posix/, windows/).
namespace console {

// Standard output and standard error, on every host.
constexpr int kStandardOutput = 1, kStandardError = 2;

// Writes some of `bytes` to `fd`: the count written, or -1 with errno
// saying why (EINTR, EAGAIN from a descriptor set non-blocking).
std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t n);
// Whether `fd` takes more within `ms` (-1: for ever); false when a signal
// cut the wait short.
bool writableWithin(int fd, int ms);

}  // namespace console
