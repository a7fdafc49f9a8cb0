#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/input_stream.h"

namespace suite {

// Input as a device gives it: each string is what one read returns (a
// terminal gives a line a read), then end of input.
class Reads : public console::ByteSource {
 public:
  explicit Reads(std::vector<std::string> reads) : reads_(std::move(reads)) {}
  ssize_t read(uint8_t* into, std::size_t size) override {
    if (next_ == reads_.size()) return 0;
    std::string& r = reads_[next_];
    std::size_t n = std::min(size, r.size());
    std::memcpy(into, r.data(), n);
    r.erase(0, n);
    if (r.empty()) ++next_;
    return static_cast<ssize_t>(n);
  }

 private:
  std::vector<std::string> reads_;
  std::size_t next_ = 0;
};

}  // namespace suite
