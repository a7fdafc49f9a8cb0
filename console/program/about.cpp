#include "console/program/about.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "console/output/descriptor.h"

namespace console {
namespace {

// Whole, or false with errno set.
bool writeAll(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    std::ptrdiff_t n = writeSome(kStandardOutput, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

int writeOrReport(const char* name, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    if (writeAll(part)) continue;
    reportWriteError(name, errno);
    return 1;
  }
  return 0;
}

}  // namespace

void reportWriteError(const char* name, int error) {
  char line[256];
  std::size_t length = 0;
  for (const char* part : {name, ": write error: ", static_cast<const char*>(std::strerror(error))})
    for (; *part && length < sizeof line - 1; ++part) line[length++] = *part;
  line[length++] = '\n';
  std::ptrdiff_t ignored = writeSome(kStandardError, line, length);
  (void)ignored;
}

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
