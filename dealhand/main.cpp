#include "dealer.h"

int main() { return runDealer(); }
