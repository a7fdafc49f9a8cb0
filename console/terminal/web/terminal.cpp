/*
 * Key and line mode differ here only in whether the page sends key reports: use() sets that,
 * restore() turns it off, and setKeyReports() passes on changes alone. Without a page, use() does
 * nothing.
 */
#include "console/terminal/terminal.h"

#include <cstdlib>

#include "page.h"

namespace console {
namespace {

constinit Terminal programTerminal(0, 1, true);

}  // namespace

Terminal& terminal() { return programTerminal; }

bool Terminal::inputIsTerminal() { return onPage(); }

int columnsOf(int fd) { return fd >= 0 && onPage() ? pageColumns() : 0; }

void Terminal::use(InputMode mode) {
  if (!inputIsTerminal()) return;
  if (!taken_) {
    taken_ = true;
    if (void (*prepare)() = beforeFirstTake_) {
      beforeFirstTake_ = nullptr;
      prepare();
    }
    // restore() leaves taken_ set, so a later use() registers no second handler.
    if (programs_) std::atexit([] { programTerminal.restore(); });
  }
  setKeyReports(mode == InputMode::Keys);
}

void Terminal::restore() { setKeyReports(false); }

void Terminal::setKeyReports(bool on) {
  if (keyReportsOn_ == on) return;
  keyReportsOn_ = on;
  pageKeyReports(on);
}

}  // namespace console
