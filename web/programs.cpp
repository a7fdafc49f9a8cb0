#include <emscripten.h>

#include <cstring>

#include "dealhand/program.h"
#include "packchars/program.h"
#include "typeviews/program.h"
#include "unpackchars/program.h"

namespace {

const console::Program* const kPrograms[] = {&dealhandProgram, &packcharsProgram,
                                             &unpackcharsProgram, &typeviewsProgram};

}  // namespace

// The page's one module holds the four programs; web/page.js starts a
// fresh instance of it for each run and runs the program it names, as
// its main would be run, with no arguments. 2 for a name it does not know.
extern "C" EMSCRIPTEN_KEEPALIVE int page_run(const char* name) {
  for (const console::Program* program : kPrograms) {
    if (std::strcmp(program->name, name) != 0) continue;
    char* argv[] = {const_cast<char*>(program->name), nullptr};
    return console::runProgram(*program, 1, argv);
  }
  return 2;
}
