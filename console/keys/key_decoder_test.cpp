/*
 * Feeds terminal bytes to a decoder and compares the codes that come out, with no terminal and no
 * clock: the end of a wait is played by calling quiet(). A table row holds the bytes in bursts,
 * the terminal's settings and the codes expected. One test runs the rows, each through a fresh
 * decoder, feeding byte by byte and taking codes as soon as they are ready. The other checks
 * holding(), by which a reader knows that it has to wait. New behaviour of the decoder is normally
 * covered by adding a row.
 */
#include "console/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::KeyDecoder;

// Bytes as they arrive, then whether the wait for a next byte ran out.
struct Burst {
  // A string with its own length, since a byte may be NUL. A plain literal converts only up to its
  // first NUL, so the NUL row builds its string from a count and a character.
  std::string bytes;
  // Decides how an ESC at the end of a burst is read. With true, ESC and then "[A" give 27, 91,
  // 65; with false the two bursts join into one sequence and give 0, 72. If the last burst has
  // false, what is still held gives no code at all, as the row with the unfinished wait expects.
  bool quietAfter = true;
};

// One row of the table. Rows are filled by position and fields left out keep their defaults, so a
// row that sets erase has to spell out utf8 and family before it, and a new field belongs at the
// end.
struct DecodeCase {
  const char* name;
  // The bursts go to one decoder in this order, so what one leaves held carries over to the next.
  std::vector<Burst> input;
  // The codes of all bursts in one flat list. A key without a character code takes two entries, 0
  // and its scan code: "a", Up, "b" is 97, 0, 72, 98. An empty list means that the input must give
  // nothing.
  std::vector<int16_t> codes;
  // Changes what bytes from 128 up mean. C3 A9 is one character when true, 3 * 64 + 41 = 233, and
  // two codes, 195 and 169, when false. 9B is plain 155 when true and opens a CSI when false.
  bool utf8 = false;  // a terminal that sends UTF-8
  // Matters where terminals give one number to different keys: ESC [ 25 ~ is 0, 86 for Rxvt, 0, 84
  // for Linux and nothing for Other.
  console::TerminalFamily family = console::TerminalFamily::Other;
  // The decoder acts on 8 and 127 alone and takes any other value as none, which leaves both bytes
  // as they are.
  uint8_t erase = 0;  // the terminal's erase character
};

using console::TerminalFamily;
// 303 bytes, well past kHeldMax, so the decoder has to skip the rest and still find the final "c".
// This string and the next must stay above kCases, whose rows copy them: objects in one file are
// initialized in the order they are defined.
const std::string kLongParameters = "\x1b[" + std::string(300, '1') + "c";
// 5005 bytes up to and including the BEL. Its row puts "AB" right behind and expects only 65 and
// 66, so an "x" that leaked out or a BEL that was missed would show.
const std::string kLongString = "\x1b]0;" + std::string(5000, 'x') + "\x07";

// Literals are split after a hex escape when the next character is a hex digit: an escape takes in
// as many digits as follow, so ESC and "A" must be written as two pieces. Several rows reach one
// key by different forms. Alt+Up is ESC [ 1 ; 3 A, or ESC before a plain ESC [ A, where the
// missing modifier counts as 1 and Alt makes it 1 + (0 | 2) = 3; both give 0, 152. Many rows end
// in ordinary letters to show that a swallowed sequence takes nothing after it.
const DecodeCase kCases[] = {
    {"letters", {{"ab"}}, {97, 98}},
    {"Enter", {{"\r"}}, {13}},
    {"control keys are codes", {{"\x03\x1c\x1a\x13\x11"}}, {3, 28, 26, 19, 17}},
    {"bytes 128..255 unchanged", {{"\x80\xff"}}, {128, 255}},
    {"NUL", {{std::string(1, '\0')}}, {0}},

    {"Up, CSI", {{"\x1b[A"}}, {0, 72}},
    {"Down, CSI", {{"\x1b[B"}}, {0, 80}},
    {"Right, CSI", {{"\x1b[C"}}, {0, 77}},
    {"Left, CSI", {{"\x1b[D"}}, {0, 75}},
    {"Up, SS3", {{"\x1bOA"}}, {0, 72}},
    {"Left, SS3", {{"\x1bOD"}}, {0, 75}},
    {"Home: xterm, SS3, tmux, rxvt", {{"\x1b[H\x1bOH\x1b[1~\x1b[7~"}}, {0, 71, 0, 71, 0, 71, 0, 71}},
    {"End: xterm, SS3, tmux, rxvt", {{"\x1b[F\x1bOF\x1b[4~\x1b[8~"}}, {0, 79, 0, 79, 0, 79, 0, 79}},
    {"Insert Delete PgUp PgDn", {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}}, {0, 82, 0, 83, 0, 73, 0, 81}},
    {"F1..F4, SS3", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {0, 59, 0, 60, 0, 61, 0, 62}},
    {"F1..F4, numbered", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}}, {0, 59, 0, 60, 0, 61, 0, 62}},
    {"F1..F5, Linux console", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
     {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"F5..F10", {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}},
     {0, 63, 0, 64, 0, 65, 0, 66, 0, 67, 0, 68}},
    {"F11, F12", {{"\x1b[23~\x1b[24~"}}, {0, 133, 0, 134}},

    {"Ctrl+Left", {{"\x1b[1;5D"}}, {0, 115}},
    {"Alt+Up", {{"\x1b[1;3A"}}, {0, 152}},
    {"Shift+F5", {{"\x1b[15;2~"}}, {0, 88}},
    {"Shift+F1, CSI form", {{"\x1b[1;2P"}}, {0, 84}},
    {"Ctrl+F1, SS3 form", {{"\x1bO5P"}}, {0, 94}},
    {"Ctrl+Delete", {{"\x1b[3;5~"}}, {0, 147}},

    {"keys between sequences", {{"a\x1b[Ab"}}, {97, 0, 72, 98}},
    {"lone ESC after the wait", {{"\x1b"}}, {27}},
    {"ESC twice", {{"\x1b\x1b"}}, {27, 27}},
    {"Alt+x", {{"\x1bx"}}, {0, 45}},
    {"Alt+letters across the rows", {{"\x1bq\x1bp\x1b" "a\x1bl\x1bz\x1bm"}}, {0, 16, 0, 25, 0, 30, 0, 38, 0, 44, 0, 50}},
    {"Alt+Shift+A is Alt+A", {{"\x1b" "A"}}, {0, 30}},
    {"Alt+1..9, 0, -, =", {{"\x1b" "1\x1b" "9\x1b" "0\x1b-\x1b="}}, {0, 120, 0, 128, 0, 129, 0, 130, 0, 131}},
    {"Alt with a key of no scan code", {{"\x1b!\x1b " "a"}}, {97}},
    {"Alt with punctuation", {{"\x1b;\x1b'\x1b`\x1b\\\x1b,\x1b.\x1b/"}},
     {0, 39, 0, 40, 0, 41, 0, 43, 0, 51, 0, 52, 0, 53}},
    {"Alt with Enter, Backspace (DEL or Ctrl+H) and Tab", {{"\x1b\r\x1b\x7f\x1b\x08\x1b\t"}},
     {0, 28, 0, 14, 0, 14, 0, 165}},
    {"ESC before a control key", {{"\x1b\x01"}}, {27, 1}},
    {"ESC before Alt+x", {{"\x1b\x1bx"}}, {27, 0, 45}},
    {"ESC three times", {{"\x1b\x1b\x1b"}}, {27, 27, 27}},
    {"ESC, ESC [ cut short", {{"\x1b\x1b["}}, {27, 27, 91}},
    {"Shift+Tab", {{"\x1b[Z"}}, {0, 15}},
    {"keypad in application mode: digits, Enter, operators",
     {{"\x1bOp\x1bOy\x1bOM\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo"}}, {'0', '9', 13, '*', '+', '-', '.', '/'}},
    {"keypad 5 without Num Lock", {{"\x1b[E\x1bOE\x1b[G"}}, {0, 76, 0, 76, 0, 76}},
    {"Ctrl+Shift+Left counts as Ctrl", {{"\x1b[1;6D"}}, {0, 115}},
    {"Shift+Alt+Up counts as Alt", {{"\x1b[1;4A"}}, {0, 152}},
    {"Ctrl over Alt over Shift: Up with 2..8",
     {{"\x1b[1;2A\x1b[1;3A\x1b[1;4A\x1b[1;5A\x1b[1;6A\x1b[1;7A\x1b[1;8A"}},
     {0, 72, 0, 152, 0, 152, 0, 141, 0, 141, 0, 141, 0, 141}},
    {"Ctrl over Alt over Shift: F1 with 2..8",
     {{"\x1b[1;2P\x1b[1;3P\x1b[1;4P\x1b[1;5P\x1b[1;6P\x1b[1;7P\x1b[1;8P"}},
     {0, 84, 0, 104, 0, 104, 0, 94, 0, 94, 0, 94, 0, 94}},
    {"rxvt: Shift+Up, Ctrl+Up, Alt+Up", {{"\x1b[a\x1bOa\x1b\x1b[A"}}, {0, 72, 0, 141, 0, 152}},
    {"rxvt: Shift, Ctrl, Ctrl+Shift Insert", {{"\x1b[2$\x1b[2^\x1b[2@"}}, {0, 82, 0, 146, 0, 146}},
    {"rxvt: Ctrl+F1, Alt+F12", {{"\x1b[11^\x1b\x1b[24~"}}, {0, 94, 0, 140}},
    {"UTF-8: one character, one code", {{"\xc3\xa9\xc3\xbf\xc2\x80"}}, {233, 255, 128}, true},
    {"UTF-8: beyond 255 is ?", {{"\xe2\x82\xac\xf0\x9f\x98\x80"}}, {63, 63}, true},
    {"UTF-8: bytes that are no character pass", {{"\xff\x80\xc0\x80\xed\xa0\x80"}},
     {255, 128, 192, 128, 237, 160, 128}, true},
    {"UTF-8: a character cut short", {{"\xc3"}, {"a\xe2\x82" "b"}}, {195, 97, 226, 130, 98}, true},
    {"UTF-8: Alt with a character of no scan code", {{"\x1b\xc3\xa9"}}, {27, 233}, true},
    {"not UTF-8: bytes pass unchanged", {{"\xc3\xa9"}}, {195, 169}},
    {"ESC, wait, then [A typed", {{"\x1b"}, {"[A"}}, {27, 91, 65}},
    {"sequence split across bursts", {{"\x1b[", false}, {"1;5", false}, {"D"}}, {0, 115}},
    {"no code before the wait ends", {{"\x1b", false}}, {}},
    {"incomplete sequence typed as it stands", {{"\x1b[1;"}}, {27, 91, 49, 59}},
    {"broken by a control key", {{"\x1b[1\x03"}}, {27, 91, 49, 3}},
    {"a CSI cut off by ESC, CAN or SUB is dropped",
     {{"\x1b[\x1b[B" "\x1b[1;5\x1b[A" "\x1b[1;5\x18" "a" "\x1b[?2026\x1a" "b"}},
     {0, 80, 0, 72, 97, 98}},
    {"a parameter byte after an intermediate: dropped to the final byte",
     {{"\x1b[-1u" "\x1b[1 2~" "a"}}, {97}},
    {"the protocol's keys a PC keyboard has not give nothing",
     {{"\x1b[57376u\x1b[57363u\x1b[57362u\x1b[57376;5u\x1b[57441;2u" "a"}}, {97}},
    {"8-bit strings where the terminal is not UTF-8, to BEL, 0x9C or ESC \\",
     {{"\x9d" "0;title\x07" "\x90" "1$r0m\x9c" "\x98" "sos\x1b\\" "\x9e" "pm\x07" "\x9f" "apc\x9c" "AB"}},
     {65, 66}},
    {"8-bit string openers where it is UTF-8 are bytes", {{"\x9d\x90"}}, {157, 144}, true},
    {"unknown sequences are swallowed", {{"\x1b[99~\x1b[<0;3;4M\x1bOZ\x1b[I" "a"}}, {97}},
    {"modifier no key has", {{"\x1b[1;99A" "a"}}, {97}},
    {"a device-attributes reply", {{"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c" "AB"}}, {65, 66}},
    {"a cursor-position reply", {{"\x1b[12;40R" "AB"}}, {65, 66}},
    {"a CSI with intermediates", {{"\x1b[?2026;2$y" "\x1b[0 q" "AB"}}, {65, 66}},
    {"a CSI of 300 parameter bytes", {{kLongParameters + "AB"}}, {65, 66}},
    {"an X10 mouse report", {{"\x1b[M !!" "AB"}}, {65, 66}},
    {"an X10 mouse report far out", {{"\x1b[M\x20\xff\xfe" "AB"}}, {65, 66}},
    {"a UTF-8 mouse report", {{"\x1b[M\x20\xc3\xa0\xc4\x80" "AB"}}, {65, 66}, true},
    {"SGR and urxvt mouse reports", {{"\x1b[<0;12;5M\x1b[<0;12;5m\x1b[32;12;5M" "AB"}}, {65, 66}},
    {"an OSC to BEL", {{"\x1b]0;hi\x07" "AB"}}, {65, 66}},
    {"an OSC to ST", {{"\x1b]11;rgb:0000/0000/0000\x1b\\" "AB"}}, {65, 66}},
    {"a DCS reply", {{"\x1bP1$r0m\x1b\\" "AB"}}, {65, 66}},
    {"APC, PM and SOS strings", {{"\x1b_x;y\x1b\\\x1b^pm\x07\x1bXsos\x1b\\" "AB"}}, {65, 66}},
    {"an OSC of 5000 bytes", {{kLongString + "AB"}}, {65, 66}},
    {"a string ended by a key's sequence", {{"\x1b]0;t\x1b[A"}}, {0, 72}},
    {"strings split across bursts", {{"\x1b]0", false}, {";t\x1b", false}, {"\\" "AB"}}, {65, 66}},
    {"8-bit CSI where the terminal is not UTF-8", {{"\x9b" "A\x9b" "?1;2c" "B"}}, {0, 72, 66}},
    {"8-bit CSI where it is UTF-8 is a byte", {{"\x9b"}}, {155}, true},
    {"Alt+Shift+P alone", {{"\x1bP"}}, {0, 25}},
    {"Alt+] alone, after the wait", {{"\x1b]"}}, {0, 27}},
    {"a string cut short: Alt with its opening key, then the rest", {{"\x1bPab"}}, {0, 25, 97, 98}},
    {"a mouse report cut short", {{"\x1b[M "}}, {27, 91, 77, 32}},
    {"rxvt: Shift+F3..F10", {{"\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~"}},
     {0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 91, 0, 92, 0, 93}, false, TerminalFamily::Rxvt},
    {"rxvt: Ctrl+Shift+F3 counts as Ctrl", {{"\x1b[25^"}}, {0, 96}, false, TerminalFamily::Rxvt},
    {"Linux console: Shift+F1..F8", {{"\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~"}},
     {0, 84, 0, 85, 0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 91}, false, TerminalFamily::Linux},
    {"elsewhere F13..F20 name no key", {{"\x1b[25~\x1b[34~" "k"}}, {'k'}},
    {"rxvt: the rest as everywhere", {{"\x1b[11~\x1b[15~\x1b[a"}}, {0, 59, 0, 63, 0, 72}, false,
     TerminalFamily::Rxvt},
    {"terminology: Alt+F1..F4, Ctrl+F1", {{"\x1b[O3P\x1b[O3Q\x1b[O3R\x1b[O3S\x1b[O5P"}},
     {0, 104, 0, 105, 0, 106, 0, 107, 0, 94}},
    {"a focus lost, then keys", {{"\x1b[O" "a\x1b[O" "3a\x1b[O" "3"}}, {97, '3', 97, '3'}},

    {"ESC reported is read at once", {{"\x1b[27u", false}}, {27}},
    {"Alt+ESC", {{"\x1b[27;3u"}}, {0, 1}},
    {"Backspace, Alt+Backspace, Ctrl+Backspace", {{"\x1b[127u\x1b[127;3u\x1b[127;5u"}},
     {8, 0, 14, 127}},
    {"Ctrl+Backspace reported as 8 (mlterm)", {{"\x1b[8;5u"}}, {127}},
    {"Ctrl+Tab, Alt+Tab, Shift+Tab", {{"\x1b[9;5u\x1b[9;3u\x1b[9;2u"}}, {0, 148, 0, 165, 0, 15}},
    {"Ctrl+Enter, Alt+Enter", {{"\x1b[13;5u\x1b[13;3u"}}, {10, 0, 28}},
    {"Alt with [ ] ; ' ` \\ , . /",
     {{"\x1b[91;3u\x1b[93;3u\x1b[59;3u\x1b[39;3u\x1b[96;3u\x1b[92;3u\x1b[44;3u\x1b[46;3u"
       "\x1b[47;3u"}},
     {0, 26, 0, 27, 0, 39, 0, 40, 0, 41, 0, 43, 0, 51, 0, 52, 0, 53}},
    {"Ctrl+2, Ctrl+6, Ctrl+-", {{"\x1b[50;5u\x1b[54;5u\x1b[45;5u"}}, {0, 3, 30, 31}},
    {"Ctrl with keypad / * - + 5, Num Lock on and off",
     {{"\x1b[57410;5u\x1b[57411;5u\x1b[57412;5u\x1b[57413;5u\x1b[57404;5u\x1b[57427;5u"}},
     {0, 149, 0, 150, 0, 142, 0, 144, 0, 143, 0, 143}},
    {"Alt with keypad / * - + Enter",
     {{"\x1b[57410;3u\x1b[57411;3u\x1b[57412;3u\x1b[57413;3u\x1b[57414;3u"}},
     {0, 164, 0, 55, 0, 74, 0, 78, 0, 166}},
    {"keypad keys type their characters", {{"\x1b[57399u\x1b[57408u\x1b[57409u\x1b[57414u\x1b[57410u"}},
     {'0', '9', '.', 13, '/'}},
    {"keypad keys that move", {{"\x1b[57417u\x1b[57423;5u\x1b[57427u"}}, {0, 75, 0, 119, 0, 76}},
    {"Ctrl+letters, Ctrl+C and Ctrl+Shift+C included", {{"\x1b[97;5u\x1b[99;5u\x1b[122;5u\x1b[99;6u"}},
     {1, 3, 26, 3}},
    {"Ctrl+Space, Ctrl+[, Ctrl+\\, Ctrl+]", {{"\x1b[32;5u\x1b[91;5u\x1b[92;5u\x1b[93;5u"}},
     {32, 27, 28, 29}},
    {"Alt+A, with Shift too", {{"\x1b[97;3u\x1b[97;4u"}}, {0, 30, 0, 30}},
    {"Caps Lock and Num Lock count for nothing", {{"\x1b[97;69u\x1b[57399;129u"}}, {1, '0'}},
    {"a key without a PC code, or with Super", {{"\x1b[49;5u\x1b[233;3u\x1b[97;9u" "a"}}, {97}},
    {"xterm's modifyOtherKeys", {{"\x1b[27;5;9~\x1b[27;5;13~\x1b[27;5;45~\x1b[27;3;59~"}},
     {0, 148, 10, 31, 0, 39}},
    {"malformed reports are dropped whole",
     {{"\x1b[97;5;1;2u\x1b[1114112;5u\x1b[97;5:1u\x1b[;5u\x1b[97;999u\x1b[27;5~\x1b[27;5;9;1~"
       "\x1b[97;5" "a" "b"}},
     {98}},
    {"with an erase of DEL: DEL is Backspace, Ctrl+H Ctrl+Backspace", {{"\x7f\x08\x1b\x7f"}},
     {8, 127, 0, 14}, false, TerminalFamily::Other, 127},
    {"with an erase of Ctrl+H: the other way round", {{"\x08\x7f"}}, {8, 127}, false,
     TerminalFamily::Other, 8},
    {"with no erase each is itself", {{"\x7f\x08"}}, {127, 8}},
    {"overlong sequence typed as it stands", {{"\x1b[" + std::string(40, '1')}},
     [] {
       // The input is 42 bytes, ESC, "[" and forty digits, which is under the kHeldMax of 64. So
       // it is held in full, and with no final byte it comes back as typed once quiet() is called.
       std::vector<int16_t> codes = {27, 91};
       // The count comes first and then the value: forty times 49, the code of "1".
       codes.insert(codes.end(), 40, 49);
       return codes;
     }()},
};

// Runs the rows in order. Codes are gathered over the whole input and compared once at the end, so
// a row checks which codes come and in what order, not after which byte each one came.
TEST(KeyDecoder, TurnsTerminalBytesIntoKeyCodes) {
  for (const DecodeCase& c : kCases) {
    // A new decoder for each row, so bytes held or codes left by one row cannot reach the next.
    KeyDecoder decoder(c.utf8, c.family, c.erase);
    std::vector<int16_t> codes;
    for (const Burst& burst : c.input) {
      // Goes by the string's length, so a NUL byte is fed like any other.
      for (char b : burst.bytes) {
        // Codes are taken after each byte because the decoder's ring has a fixed size and emit()
        // does not look for room. Feeding a long input first and draining later would not do.
        decoder.feed(static_cast<uint8_t>(b));
        while (decoder.ready()) codes.push_back(decoder.take());
      }
      // Stands for the reader's timeout. It can make codes of its own, such as 27 for a lone ESC,
      // which is why the ring is drained again after it.
      if (burst.quietAfter) decoder.quiet();
      while (decoder.ready()) codes.push_back(decoder.take());
    }
    // A mismatch does not stop the loop, so one run reports every failing row, told apart by name.
    // Whole lists are compared: a surplus code fails as well as a missing one.
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

// Follows holding() through one key and one sequence without ever calling quiet(), so the sequence
// must be settled by its bytes alone.
TEST(KeyDecoder, HoldsOnlyWhileASequenceMayFollow) {
  KeyDecoder decoder;
  // An ordinary byte is complete by itself, and a reader need not wait after it.
  decoder.feed('a');
  EXPECT_FALSE(decoder.holding());
  // From here the byte is ambiguous: the ESC key, Alt with the next key, or the start of a
  // sequence.
  decoder.feed(27);
  EXPECT_TRUE(decoder.holding()) << "the reader must wait before a lone ESC";
  // Goes on with the held ESC as a CSI, which the "A" then ends.
  decoder.feed('[');
  decoder.feed('A');
  // Nothing is held any more, though the codes of "a" and Up are still in the ring: holding()
  // speaks of unsettled bytes, ready() of codes to take.
  EXPECT_FALSE(decoder.holding());
}

}  // namespace
