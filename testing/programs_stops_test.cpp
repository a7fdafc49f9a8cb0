// Each program, and a learner's key reader, stopped and continued at every
// instant of its reads, as the foreground job of a small job-control
// shell: after each stop the read is in its mode again, and at the end
// the terminal is as the shell had it, each request for key reports
// undone exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "testing/foreground_job.h"
#include "testing/job_shell.h"
#include "testing/key_mode.h"
#include "testing/process.h"
#include "testing/pty.h"

namespace {

struct Dialogue {
  const char* name;
  const char* path;
  bool readsKeys;
  std::vector<std::string> entries;  // one a read, each but the last answered by another read
  int runs;
  const char* answer;  // what the program shows for its entries, `answers` times a run
  int answers;
};

void PrintTo(const Dialogue& d, std::ostream* out) { *out << d.name; }

std::vector<std::string> repeated(const std::string& entry, int times, const std::string& last) {
  std::vector<std::string> entries(static_cast<std::size_t>(times), entry);
  entries.push_back(last);
  return entries;
}

// From 750 to 1,500 stops each: the two that loop for every key in one
// run; the others in a run for each handful of reads.
const Dialogue kDialogues[] = {
    {"dealhand", DEALHAND_PATH, true, repeated(" ", 1500, "\x1b"), 1, "ESC to exit...", 1501},
    {"keycodes", KEYCODES_PATH, true, repeated("a", 1500, "\x1b"), 1, "97\r\r\n", 1500},
    {"packchars", PACKCHARS_PATH, true, {"a", "b"}, 400, "(Dec: 24930)", 1},
    {"unpackchars", UNPACKCHARS_PATH, false, {"16706\n"}, 750, "(Dec: 66)", 1},
    {"typeviews", TYPEVIEWS_PATH, false, {"A\n", "300\n", "-1\n", "65601\n"}, 200,
     "as long integer: 65601", 1},
};

void spin(int us) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// What each program runs with. Built with the sanitizers, it keeps their
// settings but leak checking: at exit that stops every thread and waits
// for each, for good when a stop from the keyboard lands meanwhile.
std::vector<std::string> environment() {
  std::vector<std::string> env = {"LC_ALL=C.UTF-8", "TERM=xterm"};
  if (const char* asan = std::getenv("ASAN_OPTIONS"))
    env.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
  if (const char* ubsan = std::getenv("UBSAN_OPTIONS"))
    env.push_back(std::string("UBSAN_OPTIONS=") + ubsan);
  return env;
}

// Whether the job has taken every signal sent; one stopped by a stop
// that came after its continue is continued, as a user would.
bool runningAgain(pid_t job) {
  const char state = suite::processState(job);
  if (state == 'T') kill(-job, SIGCONT);
  return state != 'T' && !suite::signalsPending(job);
}

// Whether the job has ended; one stopped after its last continue is
// continued.
bool ended(pid_t job) {
  const char state = suite::processState(job);
  if (state == 'T') kill(-job, SIGCONT);
  return state == 0;
}

int timesShown(const std::string& transcript, const std::string& text) {
  int times = 0;
  for (std::size_t at = transcript.find(text); at != std::string::npos;
       at = transcript.find(text, at + 1))
    ++times;
  return times;
}

// After each entry, at an offset from 0 to 3 ms: two stops from the
// keyboard, each continued 0 to 50 us later, whether or not it has come
// about by then; every tenth time, the shell's own Ctrl+Z and `fg`
// instead (not after the last entry, which ends the program). A key typed
// just before a stop may be echoed, as on any terminal: the shell has the
// terminal while the program is stopped. Bounded by the count of stops,
// never by time.
class ProgramsAsJobs : public ::testing::TestWithParam<Dialogue> {};

TEST_P(ProgramsAsJobs, StopsAtEveryInstantLeaveEachReadInItsMode) {
  const Dialogue& d = GetParam();
  int stops = 0;
  for (int run = 0; run < d.runs; ++run) {
    suite::Pty pty;
    const std::string before = pty.settings();
    suite::ForegroundJob job(pty, {d.path}, environment());
    ASSERT_TRUE(pty.waitForChangeFrom(before)) << d.name;
    const std::string mode = pty.settings();
    std::string transcript;
    for (std::size_t i = 0; i < d.entries.size(); ++i, ++stops) {
      pty.type(d.entries[i]);
      spin(stops * 7919 % 3000);
      const bool last = i + 1 == d.entries.size();
      if (stops % 10 == 9 && !last) {
        ASSERT_TRUE(job.suspendThenBringBack()) << d.name << ", stop " << stops;
      } else {
        for (int pair = 0; pair < 2; ++pair) {
          job.stopThenContinue(stops * 31 % 51);
          spin(stops * 17 % 51);
        }
      }
      if (last) break;
      ASSERT_TRUE(
          suite::waitUntil([&] { return runningAgain(job.pid()) && pty.settings() == mode; }))
          << d.name << ", run " << run << ", entry " << i << ", stop " << stops
          << ": the read's mode not taken again: " << pty.settings() << " for " << mode;
      transcript += pty.readSome(0);
    }
    ASSERT_TRUE(suite::waitUntil([&] { return ended(job.pid()); }))
        << d.name << ", run " << run << ": still running after its last entry, state "
        << suite::processState(job.pid()) << ", settings " << pty.settings() << " for "
        << mode << ":\n"
        << transcript + pty.readSome(0);
    std::optional<int> end = job.end();
    ASSERT_TRUE(end) << d.name;
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << d.name << ", run " << run;
    EXPECT_EQ(pty.settings(), before) << d.name << ", run " << run;
    transcript += pty.readUntilNow();
    EXPECT_EQ(timesShown(transcript, d.answer), d.answers)
        << d.name << ", run " << run << ": an entry lost:\n" << transcript;
    int requests = 0;
    ASSERT_EQ(suite::unevenKeyReports(transcript, &requests), "") << d.name << ", run " << run;
    EXPECT_EQ(requests > 0, d.readsKeys) << d.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, ProgramsAsJobs, ::testing::ValuesIn(kDialogues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
