#include "console/terminal/terminal_family.h"

#include <cstring>

namespace console {

TerminalFamily familyOf(const char* term, const char* terminology) {
  if (terminology != nullptr && std::strcmp(terminology, "1") == 0) return TerminalFamily::Terminology;
  if (term == nullptr) return TerminalFamily::Other;
  if (std::strncmp(term, "terminology", 11) == 0) return TerminalFamily::Terminology;
  if (std::strncmp(term, "rxvt", 4) == 0) return TerminalFamily::Rxvt;
  if (std::strcmp(term, "linux") == 0) return TerminalFamily::Linux;
  if (std::strcmp(term, "dumb") == 0) return TerminalFamily::Dumb;
  return TerminalFamily::Other;
}

}  // namespace console
