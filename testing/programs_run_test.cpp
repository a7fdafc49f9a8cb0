// Every program when its output cannot be written: the dialogue runs to its
// end, and the exit status and standard error say that output was lost.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testing/process.h"
#include "testing/pty.h"

namespace {

// The input must carry the dialogue to its end, and the name must be what the program calls
// itself, since the expected usage and error texts are built from it.
struct Program {
  const char* name;
  const char* path;
  std::string input;
};

// 16706 is 65 * 256 + 66, the codes of A and B, so unpackchars gets as one number the pair that
// packchars gets as two keys.
const Program kPrograms[] = {
    {"dealhand", DEALHAND_PATH, "  \x1b"},
    {"packchars", PACKCHARS_PATH, "AB"},
    {"unpackchars", UNPACKCHARS_PATH, "16706\n"},
    {"typeviews", TYPEVIEWS_PATH, "A\n300\n-1\n65601\n"},
};

// The default npos is larger than any output, so reading stops early only for a test that passes a
// limit.
suite::RunResult runWith(const Program& p, suite::Stdout out, std::size_t readLimit = std::string::npos) {
  suite::Run how;
  how.argv = {p.path};
  how.input = p.input;
  how.out = out;
  how.readLimit = readLimit;
  return run(how);
}

TEST(LostOutput, AFullDeviceIsReportedWithStatusOne) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::DevFull);
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    // The whole of standard error is compared, so a second message after a further failed write
    // would fail here too.
    EXPECT_EQ(result.errors, std::string(p.name) + ": write error: No space left on device\n");
  }
}

TEST(LostOutput, AClosedStandardOutputIsReportedWithStatusOne) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::Closed);
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    EXPECT_EQ(result.errors, std::string(p.name) + ": write error: Bad file descriptor\n");
  }
}

TEST(LostOutput, AReaderThatWentAwayEndsItWithStatusOneAndNoMessage) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::Capture, 0);
    // A process ended by a signal has no exit status, so this is checked apart from the status
    // itself.
    EXPECT_TRUE(result.exited()) << p.name << ": SIGPIPE must not end it";
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    EXPECT_EQ(result.errors, "") << p.name;
  }
}

TEST(LostOutput, DealhandIntoAReaderThatStopsEarlyStillDealsToTheEnd) {
  // As `dealhand < keys | head -c 100`, with more output than a pipe holds.
  suite::Run how;
  how.argv = {DEALHAND_PATH};
  // No ESC follows the spaces, so the dialogue has to stop at the end of its input.
  how.input = std::string(1000, ' ');
  how.readLimit = 100;
  suite::RunResult result = run(how);
  EXPECT_EQ(result.output.size(), 100u);
  EXPECT_TRUE(result.exited());
  EXPECT_EQ(result.exitCode(), 1);
  EXPECT_EQ(result.errors, "");
}

TEST(LostOutput, OutputThatArrivesGivesStatusZero) {
  for (const Program& p : kPrograms) {
    // The same inputs with a device that takes everything: 0 here shows that the 1 in the tests
    // above comes from the lost output, not from the dialogue.
    suite::RunResult result = runWith(p, suite::Stdout::DevNull);
    EXPECT_EQ(result.exitCode(), 0) << p.name;
    EXPECT_EQ(result.errors, "") << p.name;
  }
}

suite::RunResult runWithArguments(const Program& p, const std::vector<std::string>& arguments) {
  suite::Run how;
  how.argv = {p.path};
  how.argv.insert(how.argv.end(), arguments.begin(), arguments.end());
  how.input = p.input;
  // AnyOtherArgumentsAreIgnored compares separate runs byte for byte, so output that depends on
  // the time must see the same clock in each.
  how.env = suite::frozenClock(1769472000);
  return run(how);
}

TEST(Arguments, HelpAloneShowsTheUsageWithPlainLineFeeds) {
  for (const Program& p : kPrograms) {
    suite::RunResult r = runWithArguments(p, {"--help"});
    EXPECT_EQ(r.exitCode(), 0) << p.name;
    // A backward search from position 0 can match only there, so this asks whether the output
    // begins with the usage line.
    EXPECT_EQ(r.output.rfind("Usage: " + std::string(p.name) + " [--help | --version]\n", 0), 0u)
        << p.name << ":\n" << r.output;
    EXPECT_NE(r.output.find("The manual: man "), std::string::npos) << p.name;
    EXPECT_EQ(r.output.find('\r'), std::string::npos) << p.name;
    EXPECT_EQ(r.errors, "");
  }
}

TEST(Arguments, VersionAloneShowsTheNameTheVersionAndTheLicence) {
  for (const Program& p : kPrograms) {
    suite::RunResult r = runWithArguments(p, {"--version"});
    EXPECT_EQ(r.exitCode(), 0) << p.name;
    EXPECT_EQ(r.output, std::string(p.name) + " (cards-and-bits) " SUITE_VERSION "\n"
                        "Copyright the cards-and-bits authors.\n"
                        "MIT License: see " SUITE_LICENCE ".\n");
  }
}

TEST(Arguments, AnswersThatCannotBeWrittenGiveStatusOne) {
  for (const Program& p : kPrograms) {
    suite::Run how;
    how.argv = {p.path, "--help"};
    how.out = suite::Stdout::DevFull;
    suite::RunResult r = run(how);
    EXPECT_EQ(r.exitCode(), 1) << p.name;
    EXPECT_EQ(r.errors, std::string(p.name) + ": write error: No space left on device\n");
  }
}

TEST(Arguments, AnyOtherArgumentsAreIgnored) {
  // Near misses: both options together, one with a word after it, a short form, a capital, an
  // extra letter, no dashes, and an empty argument. None is empty as a list, so arguments[0] below
  // exists.
  const std::vector<std::vector<std::string>> others = {
      {"--help", "--version"}, {"--version", "x"}, {"-h"}, {"--Help"}, {"--versions"}, {"help"}, {""}};
  for (const Program& p : kPrograms) {
    const std::string normal = runWithArguments(p, {}).output;
    for (const auto& arguments : others) {
      suite::RunResult r = runWithArguments(p, arguments);
      EXPECT_EQ(r.exitCode(), 0) << p.name << " " << arguments[0];
      EXPECT_TRUE(r.output == normal) << p.name << " " << arguments[0] << ": the dialogue as ever";
    }
  }
}

TEST(Arguments, HelpLeavesTheTerminalAlone) {
  for (const Program& p : kPrograms) {
    for (const char* argument : {"--help", "--version"}) {
      suite::Pty pty;
      const std::string before = pty.settings();
      pid_t pid = pty.start({p.path, argument}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
      int status = 0;
      // The child is awaited before its output is read, which works while the answer fits in the
      // terminal's buffer; a longer one would block the child's write, and this wait with it.
      waitpid(pid, &status, 0);
      std::string screen = pty.readScreen(100);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << p.name;
      EXPECT_EQ(screen.find('\x1b'), std::string::npos) << p.name << ": no clear";
      EXPECT_EQ(pty.settings(), before) << p.name << " " << argument;
    }
  }
}

}  // namespace
