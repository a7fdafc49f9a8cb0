// packchars inside a real terminal (tmux): echoes and the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/shell_run.h"

namespace {

// These two keep their trailing blank, since an echo follows it: the row then reads "packed: A".
const std::string kFirst = " Enter 1. character to be packed: ";
const std::string kSecond = " Enter 2. character to be packed: ";
// The screen as read back has no trailing blanks.
const std::string kFirstShown = " Enter 1. character to be packed:";
const std::string kSecondShown = " Enter 2. character to be packed:";

// Splits at line feeds; one at the very end adds no empty row. Callers use at(), so a screen with
// too few rows throws instead of being read out of range.
std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

const std::vector<std::string> kUtf8 = {"LC_ALL=C.UTF-8"};

// packchars on a UTF-8 terminal, its output redirected by `redirect`.
struct Packchars : suite::ShellRun {
  // The redirection is pasted onto the command as it stands, so it has to begin with its own
  // blank.
  explicit Packchars(const std::string& redirect = "")
      : ShellRun(std::string(PACKCHARS_PATH) + redirect, kUtf8) {}
};

TEST(PackcharsInATerminal, EachEchoStandsRightAfterItsPrompt) {
  Packchars run;
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText(kFirstShown));
  // The prompt alone does not show that the program is ready for a key, so the test waits for key
  // mode too before typing.
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"A"});
  // The second prompt is printed after the first key has been read, so the first echo is on the
  // screen by now.
  ASSERT_TRUE(tmux.waitForText(kSecondShown));
  EXPECT_EQ(rows(tmux.screen()).at(1), kFirst + "A");
  tmux.sendKeys({"B"});
  ASSERT_TRUE(tmux.waitForText("(Dec: 16706)"));
  std::vector<std::string> screen = rows(tmux.screen());
  // The first prompt starts with a line feed after the clear, which leaves the top row blank.
  EXPECT_EQ(screen.at(0), "");
  EXPECT_EQ(screen.at(1), kFirst + "A");
  EXPECT_EQ(screen.at(2), kSecond + "B");
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

TEST(PackcharsInATerminal, F1AnswersBothPromptsAtOnce) {
  Packchars run;
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText(kFirstShown));
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"F1"});
  // 59 is both the second code and the packed number, 0 x 256 + 59, so this may match either line.
  // The rows checked below stand above both.
  ASSERT_TRUE(tmux.waitForText("(Dec: 59)")) << tmux.screen();
  std::vector<std::string> screen = rows(tmux.screen());
  EXPECT_EQ(screen.at(1), kFirst + "\xe2\x90\x80") << "code 0, drawn as a picture";
  EXPECT_EQ(screen.at(2), kSecond + ";") << "code 59";
  EXPECT_NE(tmux.screen().find("First character in binary : 00000000"), std::string::npos);
  ASSERT_TRUE(run.ended());
}

TEST(PackcharsInATerminal, RedirectedOutputGetsNoEchoAndTheScreenNoText) {
  // Declared before the run so that it is destroyed after it: the folder outlives the program
  // writing into it.
  suite::TempDir dir;
  Packchars run(" > " + dir.file("out"));
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"A"});
  // With the prompts in the file, the echo is the one sign on the screen that the first key was
  // read.
  ASSERT_TRUE(tmux.waitForText("A"));
  tmux.sendKeys({"B"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(rows(tmux.screen()).at(0), "AB") << "the echoes, at the top-left of a cleared screen";
  EXPECT_EQ(tmux.screen().find("Enter"), std::string::npos) << tmux.screen();
  std::string out = suite::readFile(dir.file("out"));
  // The line feed that opens the result text follows the second prompt at once, so an echo written
  // to the file would break this match.
  const std::string prompts = "\r\n" + kFirst + "\r\n" + kSecond + "\r\n";
  EXPECT_EQ(out.substr(0, prompts.size()), prompts) << "no echo after either prompt";
  EXPECT_NE(out.find("(Dec: 16706)"), std::string::npos);
}

// With standard output in a file the screen holds the echoes alone, from
// the top-left corner where the clear left the cursor.
TEST(PackcharsInATerminal, EchoDrawsEveryCodeInOneCellOrMovesTheCursor) {
  // Two codes end each run, and the cursor tells what the drawn row cannot. Y then Backspace
  // leaves Y standing with the cursor back on column 0; A then a line feed leaves it at column 1
  // of row 1.
  struct Row {
    const char* name;
    std::vector<std::string> keys;
    std::string firstRow;
    std::pair<int, int> cursor;  // column, row
  } cases[] = {
      {"NUL and tab as pictures", {"C-Space", "Tab"}, "\xe2\x90\x80\xe2\x90\x89", {2, 0}},
      {"ESC as its picture", {"Escape", "Escape"}, "\xe2\x90\x9b\xe2\x90\x9b", {2, 0}},
      {"Ctrl+Backspace, DEL, as its picture", {"A", "C-h"}, "A\xe2\x90\xa1", {2, 0}},
      {"200 as its Latin-1 letter", {"\xc3\x88", "A"}, "\xc3\x88" "A", {2, 0}},
      {"Backspace in the first column stays", {"BSpace", "Z"}, "Z", {1, 0}},
      {"Backspace moves left without erasing", {"Y", "BSpace"}, "Y", {0, 0}},
      {"line feed goes down in the same column", {"A", "C-j"}, "A", {1, 1}},
      {"Enter goes to the first column of the row", {"A", "Enter"}, "A", {0, 0}},
      {"the bell draws nothing", {"A", "C-g"}, "A", {1, 0}},
  };
  for (const Row& r : cases) {
    // Each case gets its own folder and terminal, so neither drawn cells nor the cursor carry over
    // from the case before.
    suite::TempDir dir;
    Packchars run(" > " + dir.file("out"));
    suite::Tmux& tmux = run.tmux();
    ASSERT_TRUE(tmux.waitForKeyMode());
    tmux.sendKeys(r.keys);
    // The cursor is read after the program has ended, when both echoes have been drawn.
    ASSERT_TRUE(run.ended()) << r.name;
    std::vector<std::string> screen = rows(tmux.screen());
    EXPECT_EQ(screen.at(0), r.firstRow) << r.name;
    EXPECT_EQ(tmux.cursor(), r.cursor) << r.name;
  }
}

TEST(PackcharsInATerminal, WithStandardOutputClosedNoTextReachesTheScreen) {
  suite::TempDir dir;
  // The shell closes descriptor 1 before the program starts; errors go to a file so that the
  // message cannot mix with the echoes on the screen.
  Packchars run(" >&- 2> " + dir.file("errors"));
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"A", "B"});
  ASSERT_TRUE(run.ended());
  std::string screen = tmux.screen();
  EXPECT_EQ(rows(screen).at(0), "AB") << screen;
  EXPECT_EQ(screen.find("Enter"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("binary"), std::string::npos) << screen;
  // Losing the output does not stop the key reads: both echoes appear, and the failure shows in
  // the status and the message.
  EXPECT_EQ(run.status(), "1\n") << "the output was lost";
  EXPECT_EQ(suite::readFile(dir.file("errors")), "packchars: write error: Bad file descriptor\n");
}

// Under setsid there is no controlling terminal; with the terminal on
// standard input opened to read only, the screen is still that terminal,
// opened by its name for writing.
TEST(PackcharsInATerminal, UnderSetsidAReadOnlyTerminalStillShowsTheClearAndTheEchoes) {
  suite::TempDir dir;
  // The shell opens /dev/tty before setsid drops the controlling terminal; afterwards that name
  // could not be opened. With -w, setsid waits and passes on the program's own status.
  suite::ShellRun run("setsid -w " + std::string(PACKCHARS_PATH) + " < /dev/tty > " +
                          dir.file("out"),
                      kUtf8, "echo MARKER");
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForKeyMode());
  // The marker's disappearance shows that the clear reached the terminal, though standard output
  // is a file and standard input is open for reading only.
  ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return s.find("MARKER") == std::string::npos; }))
      << "cleared:\n" << tmux.screen();
  tmux.sendKeys({"a"});
  tmux.sendKeys({"b"});
  ASSERT_TRUE(run.ended());
  std::vector<std::string> screen = rows(tmux.screen());
  ASSERT_GE(screen.size(), 1u);
  EXPECT_EQ(screen[0], "ab") << "the two echoes, the prompts being in the file:\n"
                             << tmux.screen();
  // 97 x 256 + 98 = 24930, the codes of a and b.
  EXPECT_NE(suite::readFile(dir.file("out")).find("(Dec: 24930)"), std::string::npos);
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

}  // namespace
