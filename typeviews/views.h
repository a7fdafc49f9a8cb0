#pragma once

// Reads a char, a short, an int and a long into one cell and shows the
// cell's four readings after each; gives the exit status.
int runTypeViews();
