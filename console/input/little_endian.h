#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace console {

// A value of type T kept in sizeof(T) bytes of someone's storage, least
// significant byte first, whatever the host's byte order. Reading and
// writing go through the bytes, so several views may share them.
template <class T>
  requires std::is_integral_v<T>
class LittleEndian {
 public:
  using value_type = T;
  explicit LittleEndian(uint8_t* bytes) : bytes_(bytes) {}

  T get() const {
    std::make_unsigned_t<T> u = 0;
    for (std::size_t k = sizeof(T); k-- > 0;)
      u = static_cast<std::make_unsigned_t<T>>(u << 8 | bytes_[k]);
    return static_cast<T>(u);
  }
  void set(T value) const {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) bytes_[k] = static_cast<uint8_t>(u >> (8 * k));
  }

 private:
  uint8_t* bytes_;
};

}  // namespace console
