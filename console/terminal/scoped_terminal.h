#pragma once
#include "console/terminal/terminal.h"

namespace console {

// A terminal of one's own, put back as it was when this goes away.
class ScopedTerminal : public Terminal {
 public:
  using Terminal::Terminal;
  ~ScopedTerminal() {
    restore();
    closeScreen();
  }
};

}  // namespace console
