/*
 * Checks prints from format to descriptor by letting an Output write into a pipe and reading back
 * what arrived. One table of cases runs twice: unbuffered, and again with the buffer filled to
 * each level near its end. The remaining tests cover when held bytes leave, what a failed write
 * returns, and a pipe that is full when the output starts. Where bytes are held, the Output sits
 * in an inner scope, because its destructor sends the rest and must run before the last read.
 */
#include "console/output/print.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <thread>

namespace {

using console::Output;
using console::printTo;

// A pipe standing in for redirected standard output.
class Pipe {
 public:
  Pipe() {
    // Non-blocking matters at both ends: arrived() must stop at an empty pipe whose write end is
    // still open, and a writer must meet EAGAIN when it is full.
    if (pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  }
  ~Pipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int writeEnd() const { return fds_[1]; }
  // What can be read now, waiting up to 2 s for at least one byte.
  std::string wait() {
    // The result of poll is not needed: after a timeout the read finds nothing and the caller gets
    // an empty string.
    pollfd readable{fds_[0], POLLIN, 0};
    poll(&readable, 1, 2000);
    return arrived();
  }
  // Everything written so far.
  std::string arrived() {
    // Reading takes the bytes out of the pipe, so a second call gives only what came since the
    // first.
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds_[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    return got;
  }

 private:
  int fds_[2];
};

// The expected count stands apart from the bytes because they differ: "\n\na\n" counts 4
// characters but leaves as 7 bytes.
struct PrintCase {
  const char* name;
  // Each format has its own argument types, so a function hides them behind one signature and the
  // cases fit in one array.
  std::function<int16_t(Output&)> print;
  // A std::string rather than a C string, since the output of "%c" with 256 holds a NUL in the
  // middle.
  std::string bytes;
  int16_t count;
};

const PrintCase kPrints[] = {
    {"text", [](Output& o) { return printTo(o, "%s!", "Hearts"); }, "Hearts!", 7},
    {"null text", [](Output& o) { return printTo(o, "%s", nullptr); }, "(null)", 6},
    {"left-aligned in 10",
     [](Output& o) { return printTo(o, "[%-10s]", "Diamonds"); }, "[Diamonds  ]", 12},
    {"longer than the field",
     [](Output& o) { return printTo(o, "[%-8s]", "Diamonds!!"); }, "[Diamonds!!]", 12},
    {"empty text padded", [](Output& o) { return printTo(o, "[%-8s]", ""); }, "[        ]", 10},
    {"signed 16", [](Output& o) { return printTo(o, "%d %d", int16_t{-32768}, int16_t{32767}); },
     "-32768 32767", 12},
    {"short", [](Output& o) { return printTo(o, "%hd", int16_t{-1}); }, "-1", 2},
    {"unsigned 16", [](Output& o) { return printTo(o, "%u %u", uint16_t{0}, uint16_t{65535}); },
     "0 65535", 7},
    {"long",
     [](Output& o) { return printTo(o, "%ld %ld", int32_t{-2147483647 - 1}, int32_t{65601}); },
     "-2147483648 65601", 17},
    {"char 65", [](Output& o) { return printTo(o, "%c", int16_t{65}); }, "A", 1},
    {"char 256 is byte 0", [](Output& o) { return printTo(o, "<%c>", int16_t{256}); },
     std::string("<\0>", 3), 3},
    {"char -1 is byte 255", [](Output& o) { return printTo(o, "%c", int16_t{-1}); }, "\xff", 1},
    {"char of an 8-bit code", [](Output& o) { return printTo(o, "%c", uint8_t{200}); }, "\xc8",
     1},
    {"line feeds leave as CR LF", [](Output& o) { return printTo(o, "\n\na\n"); },
     "\r\n\r\na\r\n", 4},
    {"a carriage return is left alone", [](Output& o) { return printTo(o, "a\rb"); }, "a\rb",
     3},
    {"a printed line feed byte", [](Output& o) { return printTo(o, "%c", int16_t{10}); },
     "\r\n", 1},
    {"a line feed in a text value", [](Output& o) { return printTo(o, "[%-6s]", "a\nb"); },
     "[a\r\nb   ]", 8},
    {"more line feeds in a row than one piece holds",
     [](Output& o) { return printTo(o, "\n\n\n\n\n\n\n\n\nx\n"); },
     "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nx\r\n", 11},
    {"a field wider than one run of blanks",
     [](Output& o) { return printTo(o, "[%-40s]", "ab"); }, "[ab" + std::string(38, ' ') + "]",
     42},
    {"a field of exactly one run of blanks",
     [](Output& o) { return printTo(o, "[%-32s]", "ab"); }, "[ab" + std::string(30, ' ') + "]",
     34},
    {"a long text in no field",
     [](Output& o) { return printTo(o, "<%s>", "0123456789012345678901234567890123456789"); },
     "<0123456789012345678901234567890123456789>", 42},
    {"a long literal",
     [](Output& o) { return printTo(o, "0123456789012345678901234567890123456789\n"); },
     "0123456789012345678901234567890123456789\r\n", 41},
    {"text, conversions and line feeds in turn",
     [](Output& o) { return printTo(o, "\n%d\n\n%s.%u\n", int16_t{-5}, "ab", uint16_t{7}); },
     "\r\n-5\r\n\r\nab.7\r\n", 10},
};

TEST(Print, ConversionsWriteTheirBytes) {
  for (const PrintCase& c : kPrints) {
    Pipe pipe;
    // The pipe is read while this output still lives, so the bytes must have left without help
    // from its destructor.
    Output out(pipe.writeEnd(), Output::Buffering::Unbuffered);
    EXPECT_EQ(c.print(out), c.count) << c.name;
    EXPECT_EQ(pipe.arrived(), c.bytes) << c.name;
  }
}

// Near the end of the buffer each print takes its slower way, byte by
// byte across the edge: the bytes must be the same at every fill level.
TEST(Print, ConversionsWriteTheirBytesAtEveryFillLevel) {
  for (const PrintCase& c : kPrints) {
    // With a buffer of 512 this runs from 448 to 512 bytes already held, so a case starts with
    // anything from 64 bytes of room to none.
    for (std::size_t fill = Output::kBufferSize - 64; fill <= Output::kBufferSize; ++fill) {
      Pipe pipe;
      // The filler has no line feed, so its length is exactly the number of bytes it takes in the
      // buffer.
      const std::string filler(fill, 'f');
      {
        Output out(pipe.writeEnd(), Output::Buffering::Buffered);
        printTo(out, "%s", filler.c_str());
        EXPECT_EQ(c.print(out), c.count) << c.name << " after " << fill;
      }
      EXPECT_EQ(pipe.arrived(), filler + c.bytes) << c.name << " after " << fill;
    }
  }
}

TEST(Print, RedirectedOutputGoesOutInFullBuffers) {
  Pipe pipe;
  {
    Output out(pipe.writeEnd(), Output::Buffering::Buffered);
    std::string line(98, 'x');  // 100 bytes a line with the CR LF
    // Five lines make 500 bytes, which still fit in the buffer of 512.
    for (int i = 0; i < 5; ++i) printTo(out, "%s\n", line.c_str());
    EXPECT_EQ(pipe.arrived(), "") << "500 bytes are held";
    // The sixth line brings the total to 600: the first 512 go out, cutting that line in two, and
    // 88 stay held.
    printTo(out, "%s\n", line.c_str());
    EXPECT_EQ(pipe.arrived().size(), Output::kBufferSize);
    printTo(out, "end");
    EXPECT_EQ(pipe.arrived(), "");
  }
  // Earlier reads took the 512 away, which leaves the 88 and the 3 of "end", 91 in all.
  EXPECT_EQ(pipe.arrived().size(), 600u - 512u + 3u) << "the rest goes out at the end";
}

TEST(Print, FailedWriteGivesMinusOne) {
  // On Linux, writes to this device fail with ENOSPC, which gives a real write error without
  // filling a disk.
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  Output terminal(full, Output::Buffering::Unbuffered);
  EXPECT_EQ(printTo(terminal, "lost\n"), -1);
  EXPECT_TRUE(terminal.everFailed());

  // A second output on the same descriptor starts with no failure of its own, so the two ways of
  // buffering are tested apart.
  Output redirected(full, Output::Buffering::Buffered);
  std::string big(600, 'x');
  EXPECT_EQ(printTo(redirected, "%s", big.c_str()), -1) << "the write of the full buffer fails";
  // The result speaks for this print alone: the earlier failure does not turn it into -1.
  EXPECT_EQ(printTo(redirected, "short"), 5) << "held, not yet written";
  close(full);
}

// A reader slower than the writer: the pipe is full, made small, and set
// non-blocking, so writes meet EAGAIN again and again and must wait.
TEST(Print, AFullNonBlockingPipeLosesNothing) {
  Pipe pipe;
  // A small pipe fills quickly, so the writer has to wait many times over in the course of the
  // test.
  ASSERT_GE(fcntl(pipe.writeEnd(), F_SETPIPE_SZ, 4096), 0);
  std::string expected;
  while (write(pipe.writeEnd(), "f", 1) == 1) expected += 'f';
  // Makes sure the filling stopped because there was no room and not through some other error.
  ASSERT_EQ(errno, EAGAIN) << "the pipe is full before the output starts";
  std::string got;
  // The reader needs a thread of its own: the pipe is already full, so the output cannot get a
  // byte through until someone drains it.
  std::thread reader([&] {
    // Until all has come, or nothing comes for a while.
    for (std::size_t want = expected.size() + 200 * 1024; got.size() < want;) {
      std::string more = pipe.wait();
      // Two seconds of silence end the loop, so lost bytes show as a failed comparison and not as
      // a test that hangs.
      if (more.empty()) break;
      got += more;
    }
  });
  {
    Output out(pipe.writeEnd(), Output::Buffering::Buffered);
    // With CR LF a line takes 1024 bytes, but the print counts 1023; 200 of them give the 200 *
    // 1024 the reader waits for.
    std::string line(1022, 'x');
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ(printTo(out, "%s\n", line.c_str()), 1023);
      expected += line + "\r\n";
    }
    EXPECT_FALSE(out.everFailed());
  }
  // The reader fills got, so it may be compared only once the thread has ended.
  reader.join();
  // Compared as a plain truth so that a failure prints two sizes rather than some 200 KB of text.
  EXPECT_TRUE(got == expected) << got.size() << " bytes of " << expected.size();
}

}  // namespace
