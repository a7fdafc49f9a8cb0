#include "console/program/about.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "console/output/standard_output.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

int writeOrReport(const char* name, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    int error = 0;
    if (writeAll(kStandardOutput, part, {}, &error) == Written::All) continue;
    reportWriteError(name, error);
    return 1;
  }
  return 0;
}

}  // namespace

int answerAbout(const char* name, const char* usage, int argc, char** argv) {
  if (argc != 2) return -1;
  if (std::strcmp(argv[1], "--help") == 0) return writeOrReport(name, {usage});
  if (std::strcmp(argv[1], "--version") == 0)
    return writeOrReport(name, {name, " (cards-and-bits) " SUITE_VERSION "\n",
                                "Copyright the cards-and-bits authors.\n"
                                "MIT License: see " SUITE_LICENCE ".\n"});
  return -1;
}

}  // namespace console
