#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/input/byte_source.h"

namespace suite {

// What a device does at one read: deliver bytes (a terminal gives a line a
// read, or the keys typed so far), stay quiet for longer than any wait
// for a next byte, or hang up, after which every read fails.
struct Read {
  enum class Kind { Bytes, Quiet, HangUp };
  Read(std::string bytes) : bytes(std::move(bytes)) {}  // NOLINT: bytes read as they stand
  Read(const char* bytes) : bytes(bytes) {}             // NOLINT
  explicit Read(Kind kind) : kind(kind) {}
  Kind kind = Kind::Bytes;
  std::string bytes;
};

// Input as a device gives it, read by read, then end of input. The mode
// each read asked for is kept.
class Reads : public console::ByteSource {
 public:
  static inline const Read kQuiet{Read::Kind::Quiet};
  static inline const Read kHangUp{Read::Kind::HangUp};

  explicit Reads(std::vector<Read> reads) : reads_(std::move(reads)) {}
  explicit Reads(const std::vector<std::string>& reads) : reads_(reads.begin(), reads.end()) {}

  std::ptrdiff_t read(uint8_t* into, std::size_t size, console::InputMode mode) override {
    modes.push_back(mode);
    while (next_ < reads_.size() && reads_[next_].kind == Read::Kind::Quiet) ++next_;  // waited out
    if (next_ == reads_.size()) return 0;
    Read& r = reads_[next_];
    if (r.kind == Read::Kind::HangUp) return -1;
    std::size_t n = std::min(size, r.bytes.size());
    std::memcpy(into, r.bytes.data(), n);
    r.bytes.erase(0, n);
    if (r.bytes.empty()) ++next_;
    return static_cast<std::ptrdiff_t>(n);
  }

  bool byteWithin(int, console::InputMode mode) override {
    modes.push_back(mode);
    if (next_ < reads_.size() && reads_[next_].kind == Read::Kind::Quiet) {
      ++next_;
      return false;
    }
    return true;
  }

  std::vector<console::InputMode> modes;

 private:
  std::vector<Read> reads_;
  std::size_t next_ = 0;
};

}  // namespace suite
