#include "packer.h"

int main() { return runPacker(); }
