#include "page.h"

#include <emscripten.h>

#include <cstdlib>

// The page gives each program it runs an object `page` (web/page.js):
// write(bytes), columns(), keyReports(on), byteWithin(ms), a promise of
// whether a byte came, and take(size).
EM_JS(int, page_is_there, (), { return Module["page"] ? 1 : 0; });
EM_JS(void, page_write, (const char* bytes, size_t length),
      { Module["page"].write(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(int, page_columns, (), { return Module["page"].columns(); });
EM_JS(void, page_key_reports, (int on), { Module["page"].keyReports(on); });
EM_ASYNC_JS(int, page_byte_within, (int ms), { return await Module["page"].byteWithin(ms); });
EM_JS(size_t, page_take, (uint8_t* into, size_t size), {
  const bytes = Module["page"].take(size);
  HEAPU8.set(bytes, into);
  return bytes.length;
});

// A main that has waited for a key returns to the page, not to the start
// of the program, which has long returned: the page ends the program
// with main's status, as the start would have, its exit handlers run.
extern "C" EMSCRIPTEN_KEEPALIVE void page_program_returned(int status) { std::exit(status); }

namespace console {

bool onPage() {
  static const bool there = page_is_there() != 0;
  return there;
}

void pageWrite(const char* bytes, std::size_t length) { page_write(bytes, length); }

int pageColumns() { return page_columns(); }

void pageKeyReports(bool on) { page_key_reports(on ? 1 : 0); }

bool pageByteWithin(int ms) { return page_byte_within(ms) != 0; }

std::size_t pageTake(uint8_t* into, std::size_t size) { return page_take(into, size); }

}  // namespace console
