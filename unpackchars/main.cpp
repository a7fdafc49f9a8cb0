#include "unpacker.h"

int main() { return runUnpacker(); }
