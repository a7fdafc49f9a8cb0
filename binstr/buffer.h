#pragma once
#include <cstddef>

// Where leadingZero's work buffer comes from. Kept apart so that a test
// build can link a heap that is exhausted.
char* allocateBuffer(std::size_t size);
void releaseBuffer(char* buffer);
