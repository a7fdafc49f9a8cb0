/*
 * Runs a program's body between setting up signals and terminal and one common ending, which
 * exitProgram shares. That ending flushes the output, restores the terminal, and only then looks
 * for a failed write, which turns the status into 1.
 */
#include "program.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "about.h"
#include "ending_signals.h"
#include "output.h"
#include "terminal.h"

namespace console {
namespace {

// Empty until runProgram sets it; the pointer is kept, so the name must live until the program
// ends.
const char* programName = "";

// Builds "NAME: write error: REASON\n" in place, cut short rather than
// allocated, so the report needs no memory that may be lacking.
class ErrorLine {
 public:
  void add(const char* text) {
    // Stops one short of the end to keep room for the line feed that writeTo adds.
    for (; *text && length_ < sizeof text_ - 1; ++text) text_[length_++] = *text;
  }
  void writeTo(int fd) {
    text_[length_++] = '\n';
    ssize_t ignored = ::write(fd, text_, length_);
    (void)ignored;
  }

 private:
  char text_[256];
  std::size_t length_ = 0;
};

int endProgram(int status) {
  Output& out = standardOutput();
  // The flush comes before the check because it can itself be the write that fails.
  out.flush();
  terminal().restore();
  if (!out.everFailed()) return status;
  // A reader that closed the pipe gets no message, though the status is still 1.
  if (out.error() != EPIPE) {
    ErrorLine line;
    line.add(programName);
    line.add(": write error: ");
    line.add(std::strerror(out.error()));
    line.writeTo(STDERR_FILENO);
  }
  return 1;
}

}  // namespace

int runProgram(const Program& program, int argc, char** argv) {
  int answered = answerAbout(program.name, program.usage, argc, argv);
  // A request answered here returns before any signal or terminal setup, and without endProgram.
  if (answered >= 0) return answered;
  programName = program.name;
  standardOutputEndsWithTheProgram();
  struct sigaction ignore {};
  // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of killing the
  // process, so endProgram still runs.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  catchEndingSignals();
  terminal().use(program.firstRead);
  return endProgram(program.body());
}

void exitProgram(int status) { std::exit(endProgram(status)); }

}  // namespace console
