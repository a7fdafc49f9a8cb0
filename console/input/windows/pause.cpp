/*
 * Suspends the calling thread for roughly a millisecond through Windows' Sleep.
 */
#include <windows.h>

#include "console/input/reader_turn.h"

namespace console {

void pauseBriefly() { ::Sleep(1); }

}  // namespace console
