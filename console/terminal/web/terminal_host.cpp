/*
 * Answers from the page where there is one; without it, columnsOf gives 0.
 */
#include "terminal_host.h"

#include "page.h"

namespace console {

bool TerminalHost::inputIsTerminal() const { return onPage(); }

void TerminalHost::reportKeys(Screen, TerminalFamily, bool on, bool) const { pageKeyReports(on); }

int columnsOf(int fd) { return fd >= 0 && onPage() ? pageColumns() : 0; }

}  // namespace console
