/*
 * Gives the short program name that glibc keeps from startup.
 */
#include <errno.h>

#include "console/output/program_name.h"

namespace console {

const char* startedName() { return program_invocation_short_name; }

}  // namespace console
