/*
 * Backs the work buffer with malloc, so exhaustion shows as a null pointer.
 */
#include "buffer.h"

#include <cstdlib>

char* allocateBuffer(std::size_t size) { return static_cast<char*>(std::malloc(size)); }

void releaseBuffer(char* buffer) { std::free(buffer); }
