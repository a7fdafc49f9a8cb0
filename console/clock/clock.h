#pragma once
#include <cstdint>

// Whole seconds since 1970-01-01 00:00:00 UTC, as a signed 32-bit count.
int32_t clockSeconds();
