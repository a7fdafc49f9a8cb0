#pragma once
// The page a web build runs in: its terminal widget, which draws what the
// program writes and hands over the bytes its keys send. A build run by
// Node.js has no page, and reads and writes its descriptors as a POSIX
// program does.
#include <cstddef>
#include <cstdint>

namespace console {

// Whether the program runs in the page.
bool onPage();
// The bytes to the widget, as a terminal's output.
void pageWrite(const char* bytes, std::size_t length);
// The widget's width in columns.
int pageColumns();
// Whether the page is to send each key as a report of the key (while the
// program reads keys), or the bytes a terminal's keyboard sends.
void pageKeyReports(bool on);
// Whether a key's byte is there within `ms` milliseconds (for ever with
// -1), by the page's clock. The program waits; the page goes on.
bool pageByteWithin(int ms);
// Up to `size` of the bytes there, taken.
std::size_t pageTake(uint8_t* into, std::size_t size);

}  // namespace console
