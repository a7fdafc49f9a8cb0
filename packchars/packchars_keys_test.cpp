// Every key of the PC keyboard that a terminal reports, typed by name into
// tmux at packchars's first prompt: the two codes it prints are the ones
// the PC keyboard gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/key_mode.h"
#include "testing/process.h"
#include "testing/pty.h"
#include "testing/tmux.h"

namespace {

struct KeyRow {
  std::string name;  // as tmux names it
  int first, second;
};

// A key and its four scan codes: plain, Shift, Ctrl, Alt.
struct Key {
  const char* name;  // tmux's; "" for a key not pressed here
  int plain, shift, ctrl, alt;
};

const Key kKeys[] = {
#define KEY(name, tmux, browser, vk, scan, plain, shift, ctrl, alt, sequences) \
  {tmux, plain, shift, ctrl, alt},
#include "console/keys/pc_keys.def"
#undef KEY
};

std::vector<KeyRow> allRows() {
  std::vector<KeyRow> rows;
  for (const Key& k : kKeys) {
    if (*k.name == '\0') continue;
    rows.push_back({k.name, 0, k.plain});
    rows.push_back({std::string("S-") + k.name, 0, k.shift});
    rows.push_back({std::string("C-") + k.name, 0, k.ctrl});
    rows.push_back({std::string("M-") + k.name, 0, k.alt});
  }
  rows.push_back({"BTab", 0, 15});
  for (auto [name, scan] : {std::pair{"M-q", 16}, {"M-p", 25}, {"M-a", 30}, {"M-l", 38},
                            {"M-z", 44}, {"M-m", 50}, {"M-1", 120}, {"M-0", 129}, {"M-=", 131}})
    rows.push_back({name, 0, scan});
  return rows;
}

std::string shownCodes(int first, int second) {
  return "(Dec: " + std::to_string(first) + ")\n\n Second character in binary: ........" +
         [](int code) {
           std::string digits;
           for (int bit = 7; bit >= 0; --bit) digits += (code >> bit & 1) ? '1' : '0';
           return digits;
         }(second) +
         "    (Dec: " + std::to_string(second) + ")";
}

std::string typeAtFirstPrompt(const std::vector<std::string>& keys) {
  suite::Tmux tmux(std::string(PACKCHARS_PATH) + "; exec sleep 60", {"LC_ALL=C.UTF-8"});
  if (!tmux.waitForKeyMode()) return "no key mode";
  tmux.sendKeys(keys);
  tmux.waitForText("Packed integer");
  return tmux.screen();
}

TEST(PackcharsKeys, EachKeyGivesZeroThenItsScanCode) {
  for (const KeyRow& row : allRows()) {
    std::string screen = typeAtFirstPrompt({row.name});
    EXPECT_NE(screen.find(shownCodes(row.first, row.second)), std::string::npos)
        << row.name << " should give " << row.first << ", " << row.second << ":\n" << screen;
  }
}

// tmux with its extended keys on follows the program's request for
// modifyOtherKeys: the keys a legacy terminal cannot tell apart come as
// CSI code ; modifier u. Alt+Enter and Alt+Backspace it sends as ESC and
// the key, as legacy terminals do. A key of one code is followed by A.
TEST(PackcharsKeys, TmuxExtendedKeysGiveTheirCodes) {
  const KeyRow rows[] = {
      {"C-Tab", 0, 148}, {"C-Enter", 10, 65}, {"C-2", 0, 3},       {"C-6", 30, 65},
      {"C-BSpace", 127, 65}, {"M-Enter", 0, 28}, {"M-BSpace", 0, 14},
  };
  for (const KeyRow& row : rows) {
    suite::Tmux tmux(std::string(PACKCHARS_PATH) + "; exec sleep 60", {"LC_ALL=C.UTF-8"});
    tmux.tmux({"set-option", "-s", "extended-keys", "on"});
    ASSERT_TRUE(tmux.waitForKeyMode());
    std::vector<std::string> keys = {row.name};
    if (row.first != 0) keys.push_back("A");
    tmux.sendKeys(keys);
    tmux.waitForText("Packed integer");
    const std::string screen = tmux.screen();
    EXPECT_NE(screen.find(shownCodes(row.first, row.second)), std::string::npos)
        << row.name << " should give " << row.first << ", " << row.second << ":\n" << screen;
  }
}

TEST(PackcharsKeys, AUtf8CharacterIsOneCode) {
  std::string screen = typeAtFirstPrompt({"\xc3\xa9", "A"});
  EXPECT_NE(screen.find("(Dec: 233)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(Dec: 65)"), std::string::npos) << screen;
}

TEST(PackcharsKeys, AResizeWhileWaitingLosesNoKey) {
  suite::Tmux tmux(std::string(PACKCHARS_PATH) + "; exec sleep 60");
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.resize(100, 30);
  tmux.sendKeys({"F5"});
  ASSERT_TRUE(tmux.waitForText("Packed integer")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(shownCodes(0, 63)), std::string::npos) << tmux.screen();
}

// st sends its editing keys in two ways: in its normal modes some of them
// as sequences that other terminals send for other keys (Delete as F1's,
// Ctrl+Delete as a mouse report's start) or for none, and in
// keypad-transmit mode as xterm does. packchars puts the terminal in that
// mode before it reads, and each key then reads as itself: here the bytes
// st sends in that mode, typed on a pseudo-terminal.
TEST(PackcharsKeys, StsEditingKeysInKeypadTransmitMode) {
  const struct {
    const char* key;
    const char* bytes;
    int scan;
  } rows[] = {
      {"Delete", "\x1b[3~", 83},         {"Ctrl+Delete", "\x1b[3;5~", 147},
      {"Shift+Delete", "\x1b[3;2~", 83}, {"Insert", "\x1b[2~", 82},
      {"Ctrl+Insert", "\x1b[2;5~", 146}, {"Shift+Home", "\x1b[1;2H", 71},
      {"Shift+End", "\x1b[1;2F", 79},    {"Ctrl+End", "\x1b[1;5F", 117},
      {"Home", "\x1b[1~", 71},           {"End", "\x1b[4~", 79},
      {"Up", "\x1bOA", 72},
  };
  for (const auto& row : rows) {
    suite::Pty pty;
    pid_t pid = pty.start({PACKCHARS_PATH}, {"LC_ALL=C.UTF-8", "TERM=st-256color"});
    std::string screen = pty.readUntil("packed: ");
    ASSERT_EQ(screen.rfind(suite::kKeyModeOn, 0), 0u) << "keypad-transmit mode first:\n" << screen;
    pty.type(row.bytes);
    screen += pty.readUntil("Packed integer");
    suite::statusOf(pid);
    screen += pty.readUntilNow();
    std::string shown;
    for (char c : screen)
      if (c != '\r') shown += c;
    EXPECT_NE(shown.find(shownCodes(0, row.scan)), std::string::npos)
        << row.key << " should give 0, " << row.scan << ":\n" << shown;
  }
}

}  // namespace
