/*
 * Picks the first rule that fits, with the environment's marks tried before TERM, so they count
 * even when TERM is null.
 */
#include "console/terminal/terminal_family.h"

#include <cstring>

namespace console {

TerminalFamily familyOf(const char* term, const char* terminology, const char* konsoleVersion) {
  if ((terminology != nullptr && std::strcmp(terminology, "1") == 0) || konsoleVersion != nullptr)
    return TerminalFamily::NoKeyboardProtocol;
  if (term == nullptr) return TerminalFamily::Other;
  // Prefixes match variants, so rxvt-unicode is Rxvt; linux and dumb must match whole, so
  // linux-16color is Other.
  if (std::strncmp(term, "terminology", 11) == 0 || std::strncmp(term, "konsole", 7) == 0)
    return TerminalFamily::NoKeyboardProtocol;
  if (std::strncmp(term, "rxvt", 4) == 0) return TerminalFamily::Rxvt;
  if (std::strcmp(term, "linux") == 0) return TerminalFamily::Linux;
  if (std::strcmp(term, "dumb") == 0) return TerminalFamily::Dumb;
  return TerminalFamily::Other;
}

}  // namespace console
