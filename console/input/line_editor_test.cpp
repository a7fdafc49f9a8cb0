/*
 * Types scripted bytes into a LineEditor and checks the step it returns, the line it holds and the
 * echo it shows. The echo callback is a plain function pointer without a context, so the echo
 * gathers in the global `shown`. Each test clears that string before it starts typing.
 */
#include "console/input/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::LineEditor;
using Step = LineEditor::Step;

std::string shown;
void show(std::string_view bytes) { shown += bytes; }

struct EditCase {
  const char* name;
  std::string typed;
  Step last;           // what the last byte gave
  std::string line;    // the line then, for Line
  std::string echo;    // all the terminal was shown
};

// Some literals are split, as in "\x7f" "00", because a hex escape would otherwise take the digits
// after it as its own. The echo of a rub-out is "\b \b" for each character: the two bytes of
// \xc3\xa9 go with one, while ^Z fills two cells and needs "\b\b  \b\b".
const EditCase kCases[] = {
    {"a line and Enter", "300\r", Step::Line, "300\n", "300\r\n"},
    {"a line feed ends it too", "12\n", Step::Line, "12\n", "12\r\n"},
    {"Backspace (DEL) rubs out the last character", "390\x7f\x7f" "00\r", Step::Line, "300\n",
     "390\b \b\b \b00\r\n"},
    {"Backspace (^H) too", "ab\bc\r", Step::Line, "ac\n", "ab\b \bc\r\n"},
    {"Backspace on an empty line does nothing", "\x7f" "5\r", Step::Line, "5\n", "5\r\n"},
    {"a UTF-8 character goes whole", "\xc3\xa9x\x7f\x7f\r", Step::Line, "\n",
     "\xc3\xa9x\b \b\b \b\r\n"},
    {"Ctrl+U rubs out the whole line", "12345\x15-1\r", Step::Line, "-1\n",
     "12345\b \b\b \b\b \b\b \b\b \b-1\r\n"},
    {"Ctrl+Z is a character, shown as ^Z", "\x1a\r", Step::Line, "\x1a\n", "^Z\r\n"},
    {"Ctrl+Z inside a line", "12\x1a" "5\r", Step::Line, "12\x1a" "5\n", "12^Z5\r\n"},
    {"a control code's two cells rubbed out", "\x1a\x7f" "7\r", Step::Line, "7\n",
     "^Z\b\b  \b\b7\r\n"},
    {"Ctrl+D on an empty line ends the input", "\x04", Step::End, "", ""},
    {"Ctrl+D after text hands the text on", "42\x04", Step::Line, "42", "42"},
    {"Ctrl+C interrupts", "12\x03", Step::Interrupt, "", "12^C\r\n"},
};

TEST(LineEditor, EditsAsATerminalsLineModeDoes) {
  for (const EditCase& c : kCases) {
    shown.clear();
    LineEditor editor(show);
    Step step = Step::Typing;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      step = editor.take(static_cast<uint8_t>(c.typed[i]));
      // Only the last byte may end the line; an earlier end would start a new line and hide the
      // mistake.
      if (i + 1 < c.typed.size()) {
        ASSERT_EQ(step, Step::Typing) << c.name << " at byte " << i;
      }
    }
    EXPECT_EQ(step, c.last) << c.name;
    // After Ctrl+C the editor still holds what was typed ("12" here), so the line is compared only
    // when the step is Line.
    if (c.last == Step::Line) {
      EXPECT_EQ(editor.line(), c.line) << c.name;
    }
    EXPECT_EQ(shown, c.echo) << c.name;
  }
}

TEST(LineEditor, TheNextByteBeginsANewLine) {
  shown.clear();
  LineEditor editor(show);
  for (char c : std::string("16706\r")) editor.take(static_cast<uint8_t>(c));
  EXPECT_EQ(editor.take('9'), Step::Typing);
  EXPECT_EQ(editor.take('\r'), Step::Line);
  EXPECT_EQ(editor.line(), "9\n");
}

// The line has 4096 places and typing stops at 4095, so Enter's line feed still fits. Of the 5000
// sevens, the last 905 only ring the bell.
TEST(LineEditor, AFullLineTakesNoMoreButEnterStillEndsIt) {
  shown.clear();
  LineEditor editor(show);
  for (int i = 0; i < 5000; ++i) editor.take('7');
  EXPECT_EQ(editor.take('\r'), Step::Line);
  EXPECT_EQ(editor.line(), std::string(4095, '7') + "\n");
  EXPECT_NE(shown.find('\a'), std::string::npos) << "a full line rings the bell";
}

}  // namespace
