#include "views.h"

int main() { return runTypeViews(); }
