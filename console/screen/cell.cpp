#include "console/screen/cell.h"

namespace console {
namespace {

void appendUtf8(CellBytes& out, uint32_t cp) {
  auto add = [&](uint32_t byte) { out.bytes[out.length++] = static_cast<char>(byte); };
  if (cp < 0x80) {
    add(cp);
  } else if (cp < 0x800) {
    add(0xC0 | (cp >> 6));
    add(0x80 | (cp & 0x3F));
  } else {
    add(0xE0 | (cp >> 12));
    add(0x80 | ((cp >> 6) & 0x3F));
    add(0x80 | (cp & 0x3F));
  }
}

}  // namespace

CellBytes printedValue(uint8_t code, bool utf8) {
  if (code >= 128 || drivesTheTerminal(code)) return cellFor(code, utf8);
  CellBytes out;
  out.bytes[out.length++] = static_cast<char>(code);
  return out;
}

CellBytes cellFor(uint8_t code, bool utf8) {
  CellBytes out;
  if (showsAsItIs(code)) {
    appendUtf8(out, code);
  } else if (!utf8) {
    // Without UTF-8 only printable bytes are safe; C1 controls are not.
    out.bytes[out.length++] = code >= 160 ? static_cast<char>(code) : '?';
  } else if (code < 32) {
    appendUtf8(out, 0x2400 + code);  // the control pictures
  } else if (code == 127) {
    appendUtf8(out, 0x2421);
  } else if (code < 160) {
    appendUtf8(out, 0xFFFD);  // C1 controls have no picture of their own
  } else {
    appendUtf8(out, code);  // Latin-1
  }
  return out;
}

}  // namespace console
