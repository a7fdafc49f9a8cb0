#pragma once
#include "console/output/output.h"

namespace console {

// Standard output, unbuffered when it is the terminal. What it holds goes
// out at exit, and before an end by a signal that the layer catches.
Output& standardOutput();

}  // namespace console
