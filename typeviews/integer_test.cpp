/*
 * Writes through some views of a cell, then reads the raw bytes and the other views back, to pin
 * the byte order and the reach of each write.
 */
#include "typeviews/integer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> bytesOf(const integer& cell) { return {cell.bytes, cell.bytes + 4}; }

TEST(Integer, ViewsShareTheBytesLeastSignificantFirst) {
  integer cell;
  cell.l().set(0x01020304);
  EXPECT_EQ(bytesOf(cell), (std::vector<int>{4, 3, 2, 1})) << "whatever the host's order";
  EXPECT_EQ(cell.s().get(), 0x0304);
  EXPECT_EQ(cell.i().get(), 0x0304);
  EXPECT_EQ(cell.c().get(), 4);
}

TEST(Integer, EachViewWritesOnlyItsOwnBytes) {
  integer cell;
  cell.s().set(256);  // 00 01 00 00
  cell.c().set('A');
  EXPECT_EQ(bytesOf(cell), (std::vector<int>{0x41, 1, 0, 0}));
  // 0x41 + 1 * 256 = 321: the char replaced only the low byte.
  EXPECT_EQ(cell.s().get(), 321);
  EXPECT_EQ(cell.l().get(), 321);

  cell.l().set(-1);
  cell.i().set(300);
  EXPECT_EQ(bytesOf(cell), (std::vector<int>{0x2C, 1, 0xFF, 0xFF}));
  // 300 is 0x012C; the upper half keeps the FF bytes of -1.
  EXPECT_EQ(cell.l().get(), static_cast<int32_t>(0xFFFF012C));
  EXPECT_EQ(cell.c().get(), 44);
}

}  // namespace
