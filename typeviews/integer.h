#pragma once
#include <cstdint>

#include "console/console.h"

// One 4-byte storage cell, little-endian, read and written through four
// views that all begin at its first byte: c (byte 0), s and i (bytes 0..1),
// l (bytes 0..3). A view writes only its own bytes.
struct integer {
  uint8_t bytes[4] = {0, 0, 0, 0};

  console::LittleEndian<int8_t> c() { return console::LittleEndian<int8_t>(bytes); }
  console::LittleEndian<int16_t> s() { return console::LittleEndian<int16_t>(bytes); }
  console::LittleEndian<int16_t> i() { return console::LittleEndian<int16_t>(bytes); }
  console::LittleEndian<int32_t> l() { return console::LittleEndian<int32_t>(bytes); }
};
