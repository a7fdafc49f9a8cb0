/*
 * Answers a lone `--help` or `--version` and gives the exit status, or -1 when the arguments are
 * anything else. Both answers go out through writeOrReport, which stops at the first part that
 * fails, reports the error under the program's name and gives 1.
 */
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

int answerAbout(const Program& program, int argc, char** argv) {
  if (argc != 2) return -1;
  const char* name = program.name;
  if (std::strcmp(argv[1], "--help") == 0) return writeOrReport(name, {program.usage});
  if (std::strcmp(argv[1], "--version") != 0) return -1;
  const char* version = program.version;
  const char* licence = program.licence;
  // Null fields become empty parts: "dealhand" with version "1.2" gives "dealhand 1.2", without
  // one just "dealhand".
  return writeOrReport(name, {name, version ? " " : "", version ? version : "", "\n",
                              licence ? licence : "", licence ? "\n" : ""});
}

}  // namespace console
