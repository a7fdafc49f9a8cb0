#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/byte_source.h"

namespace suite {

// Input as a device gives it, read by read: each string is what one read
// returns (a terminal gives a line a read, or the keys typed so far),
// then end of input. Two marks stand for what a terminal does between
// reads: a quiet spell longer than any wait for the next byte, and a
// hang-up, after which every read fails. The mode each read asked for is
// kept.
class Reads : public console::ByteSource {
 public:
  static inline const std::string kQuiet{"\xff<quiet>", 8};
  static inline const std::string kHangUp{"\xff<hang-up>", 10};

  explicit Reads(std::vector<std::string> reads) : reads_(std::move(reads)) {}

  ssize_t read(uint8_t* into, std::size_t size, console::InputMode mode) override {
    modes.push_back(mode);
    while (next_ < reads_.size() && reads_[next_] == kQuiet) ++next_;  // a read waits it out
    if (next_ == reads_.size()) return 0;
    std::string& r = reads_[next_];
    if (r == kHangUp) return -1;
    std::size_t n = std::min(size, r.size());
    std::memcpy(into, r.data(), n);
    r.erase(0, n);
    if (r.empty()) ++next_;
    return static_cast<ssize_t>(n);
  }

  bool byteWithin(int, console::InputMode mode) override {
    modes.push_back(mode);
    if (next_ < reads_.size() && reads_[next_] == kQuiet) {
      ++next_;
      return false;
    }
    return true;
  }

  std::vector<console::InputMode> modes;

 private:
  std::vector<std::string> reads_;
  std::size_t next_ = 0;
};

}  // namespace suite
