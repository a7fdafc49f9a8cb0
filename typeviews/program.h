#pragma once
#include "console/console.h"

// typeviews as the console layer runs it: its name, what --help shows, its
// body and its first read. Its main runs it; the web page's module runs
// it beside the other three.
extern const console::Program typeviewsProgram;
