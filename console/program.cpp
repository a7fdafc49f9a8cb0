#include "program.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "output.h"

namespace console {
namespace {

const char* programName = "";

int endProgram(int status) {
  Output& out = standardOutput();
  out.flush();
  if (!out.everFailed()) return status;
  if (out.error() != EPIPE) {
    std::string line = std::string(programName) + ": write error: " + std::strerror(out.error()) + "\n";
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
  }
  return 1;
}

}  // namespace

int runProgram(const char* name, int (*body)()) {
  programName = name;
  ::signal(SIGPIPE, SIG_IGN);
  return endProgram(body());
}

void exitProgram(int status) { std::exit(endProgram(status)); }

}  // namespace console
