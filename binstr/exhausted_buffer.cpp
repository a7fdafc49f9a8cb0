#include "buffer.h"

// A heap with nothing left to give.
char* allocateBuffer(std::size_t) { return nullptr; }

void releaseBuffer(char*) {}
