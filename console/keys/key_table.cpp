#include "console/keys/key_table.h"

#include <iterator>
#include <string_view>

namespace console {
namespace {

constexpr KeyScan F1{59, 84, 94, 104}, F2{60, 85, 95, 105}, F3{61, 86, 96, 106},
    F4{62, 87, 97, 107}, F5{63, 88, 98, 108}, F6{64, 89, 99, 109}, F7{65, 90, 100, 110},
    F8{66, 91, 101, 111}, F9{67, 92, 102, 112}, F10{68, 93, 103, 113},
    F11{133, 135, 137, 139}, F12{134, 136, 138, 140};
constexpr KeyScan Home{71, 71, 119, 151}, Up{72, 72, 141, 152}, PgUp{73, 73, 132, 153},
    Left{75, 75, 115, 155}, Right{77, 77, 116, 157}, End{79, 79, 117, 159},
    Down{80, 80, 145, 160}, PgDn{81, 81, 118, 161}, Insert{82, 82, 146, 162},
    Delete{83, 83, 147, 163}, BackTab{15, 15, 15, 15}, KeypadCenter{76, 76, 143, 76};

// A shifted function key sent as a sequence of its own: plain is the
// Shift code; with Ctrl as well it counts as Ctrl, with Alt as Alt.
constexpr KeyScan shifted(const KeyScan& key) { return {key.shift, key.shift, key.ctrl, key.alt}; }
// A key sent by a sequence that carries its modifier in itself, whatever
// other modifier comes with it.
constexpr KeyScan ctrled(const KeyScan& key) { return {key.ctrl, key.ctrl, key.ctrl, key.ctrl}; }
constexpr KeyScan ShiftF1 = shifted(F1), ShiftF2 = shifted(F2), ShiftF3 = shifted(F3),
    ShiftF4 = shifted(F4), ShiftF5 = shifted(F5), ShiftF6 = shifted(F6),
    ShiftF7 = shifted(F7), ShiftF8 = shifted(F8), ShiftF9 = shifted(F9),
    ShiftF10 = shifted(F10);

// Every family of terminals, but where a row for the terminal's own
// family names the sequence otherwise.
constexpr auto kEveryFamily = static_cast<TerminalFamily>(0xFF);
constexpr Introducer kCsi = Introducer::Csi, kSs3 = Introducer::Ss3,
                     kLinux = Introducer::LinuxFunction, kCsiO = Introducer::CsiO;

struct SequenceRow {
  Introducer introducer;
  uint8_t final;
  uint8_t number;  // a numbered key's (ESC [ 15 ~); 0 for a key its final byte names
  KeyScan key;
  TerminalFamily family = kEveryFamily;
};

// One row a sequence; terminals differ, so one key may have several rows.
constexpr SequenceRow kSequences[] = {
    // Cursor keys: normal (CSI) and application (SS3) mode.
    {kCsi, 'A', 0, Up}, {kCsi, 'B', 0, Down}, {kCsi, 'C', 0, Right}, {kCsi, 'D', 0, Left},
    {kCsi, 'H', 0, Home}, {kCsi, 'F', 0, End},
    {kSs3, 'A', 0, Up}, {kSs3, 'B', 0, Down}, {kSs3, 'C', 0, Right}, {kSs3, 'D', 0, Left},
    {kSs3, 'H', 0, Home}, {kSs3, 'F', 0, End},
    // The editing block, as xterm, tmux, rxvt and the Linux console number it.
    {kCsi, '~', 1, Home}, {kCsi, '~', 7, Home}, {kCsi, '~', 4, End}, {kCsi, '~', 8, End},
    {kCsi, '~', 2, Insert}, {kCsi, '~', 3, Delete}, {kCsi, '~', 5, PgUp}, {kCsi, '~', 6, PgDn},
    // F1..F4: SS3 (xterm), CSI with a modifier (xterm), numbered (rxvt),
    // and the Linux console's own F1..F5.
    {kSs3, 'P', 0, F1}, {kSs3, 'Q', 0, F2}, {kSs3, 'R', 0, F3}, {kSs3, 'S', 0, F4},
    {kCsi, 'P', 0, F1}, {kCsi, 'Q', 0, F2}, {kCsi, 'R', 0, F3}, {kCsi, 'S', 0, F4},
    {kCsi, '~', 11, F1}, {kCsi, '~', 12, F2}, {kCsi, '~', 13, F3}, {kCsi, '~', 14, F4},
    {kLinux, 'A', 0, F1}, {kLinux, 'B', 0, F2}, {kLinux, 'C', 0, F3}, {kLinux, 'D', 0, F4},
    {kLinux, 'E', 0, F5},
    // terminology's F1..F4 with a modifier: CSI O, the modifier, the final.
    {kCsiO, 'P', 0, F1}, {kCsiO, 'Q', 0, F2}, {kCsiO, 'R', 0, F3}, {kCsiO, 'S', 0, F4},
    {kCsi, '~', 15, F5}, {kCsi, '~', 17, F6}, {kCsi, '~', 18, F7}, {kCsi, '~', 19, F8},
    {kCsi, '~', 20, F9}, {kCsi, '~', 21, F10}, {kCsi, '~', 23, F11}, {kCsi, '~', 24, F12},
    {kCsi, 'Z', 0, BackTab},
    // rxvt's Shift and Ctrl with the cursor keys: a lower-case final byte.
    {kCsi, 'a', 0, shifted(Up)}, {kCsi, 'b', 0, shifted(Down)}, {kCsi, 'c', 0, shifted(Right)},
    {kCsi, 'd', 0, shifted(Left)},
    {kSs3, 'a', 0, ctrled(Up)}, {kSs3, 'b', 0, ctrled(Down)}, {kSs3, 'c', 0, ctrled(Right)},
    {kSs3, 'd', 0, ctrled(Left)},
    // The keypad's 5 without Num Lock: xterm, SS3, and the Linux console.
    {kCsi, 'E', 0, KeypadCenter}, {kSs3, 'E', 0, KeypadCenter}, {kCsi, 'G', 0, KeypadCenter},
    // The F13..F20 numbers, which rxvt sends for Shift+F3..F10 and the
    // Linux console for Shift+F1..F8; other terminals mean other keys by
    // them.
    {kCsi, '~', 25, ShiftF3, TerminalFamily::Rxvt}, {kCsi, '~', 26, ShiftF4, TerminalFamily::Rxvt},
    {kCsi, '~', 28, ShiftF5, TerminalFamily::Rxvt}, {kCsi, '~', 29, ShiftF6, TerminalFamily::Rxvt},
    {kCsi, '~', 31, ShiftF7, TerminalFamily::Rxvt}, {kCsi, '~', 32, ShiftF8, TerminalFamily::Rxvt},
    {kCsi, '~', 33, ShiftF9, TerminalFamily::Rxvt}, {kCsi, '~', 34, ShiftF10, TerminalFamily::Rxvt},
    {kCsi, '~', 25, ShiftF1, TerminalFamily::Linux}, {kCsi, '~', 26, ShiftF2, TerminalFamily::Linux},
    {kCsi, '~', 28, ShiftF3, TerminalFamily::Linux}, {kCsi, '~', 29, ShiftF4, TerminalFamily::Linux},
    {kCsi, '~', 31, ShiftF5, TerminalFamily::Linux}, {kCsi, '~', 32, ShiftF6, TerminalFamily::Linux},
    {kCsi, '~', 33, ShiftF7, TerminalFamily::Linux}, {kCsi, '~', 34, ShiftF8, TerminalFamily::Linux},
};

// rxvt's modifiers in the final byte of a numbered key.
struct ModifierFinal {
  char final;
  uint8_t modifier;
};

constexpr ModifierFinal kModifierFinals[] = {{'$', 2}, {'^', 5}, {'@', 6}};

// The keys without a character, by the keyboard's own scan code: the
// function keys, and the editing and cursor keys, which the keypad's
// shares when Num Lock is off.
struct ScanCodeRow {
  uint8_t scanCode;
  KeyScan key;
};

constexpr ScanCodeRow kScanCodes[] = {
    {0x3B, F1},   {0x3C, F2},     {0x3D, F3},   {0x3E, F4},    {0x3F, F5},
    {0x40, F6},   {0x41, F7},     {0x42, F8},   {0x43, F9},    {0x44, F10},
    {0x57, F11},  {0x58, F12},    {0x47, Home}, {0x48, Up},    {0x49, PgUp},
    {0x4B, Left}, {0x4C, KeypadCenter},         {0x4D, Right}, {0x4F, End},
    {0x50, Down}, {0x51, PgDn},   {0x52, Insert}, {0x53, Delete},
};

// Application keypad mode: SS3 and a final byte per key.
struct KeypadFinal {
  uint8_t final;
  char character;
};

constexpr KeypadFinal kKeypadFinals[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'M', '\r'}, {'j', '*'},
    {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'X', '='},
};

// The keys of the PC keyboard's rows, in scan-code order.
struct AltRow {
  char keys[13];  // held in the row: no pointer for the loader to relocate
  uint8_t firstScan;
};

constexpr AltRow kAltRows[] = {
    {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}, {"1234567890-=", 120},
};

// A key that types a control character, or one that Ctrl makes of a
// character key, and the code it gives.
struct ControlRow {
  uint8_t character;
  KeyCode code;
};

// Alt with Enter, Tab, Backspace (DEL or Ctrl+H) and ESC.
constexpr ControlRow kAltControls[] = {
    {'\r', {0, 28}}, {'\t', {0, 165}}, {127, {0, 14}}, {8, {0, 14}}, {27, {0, 1}},
};

// Ctrl with a key that is no letter: Ctrl+2 is the PC's NUL key; the
// Backspace key reported as 8 (mlterm) or 127 gives 127.
constexpr ControlRow kCtrlKeys[] = {
    {'2', {0, 3}},  {'6', {30, 0}},  {'-', {31, 0}},    {' ', {32, 0}},  {'[', {27, 0}},
    {'\\', {28, 0}}, {']', {29, 0}},  {'\r', {10, 0}},   {'\t', {0, 148}}, {127, {127, 0}},
    {8, {127, 0}},  {27, {27, 0}},
};

constexpr KeypadOperator kKeypadOperators[] = {
    {'/', 149, 164}, {'*', 150, 55}, {'-', 142, 74}, {'+', 144, 78}, {'\r', 0, 166}, {'5', 143, 0},
};

// The keypad as the keyboard protocol reports it, by codes of its own:
// the keys that type a character, then those that move.
struct ProtocolKeypadRow {
  uint32_t code;
  char typed;      // 0 for a key that moves
  KeyScan moving;  // the key it moves as
};

constexpr KeyScan kTypes{};
constexpr ProtocolKeypadRow kProtocolKeypad[] = {
    {57399, '0', kTypes}, {57400, '1', kTypes}, {57401, '2', kTypes}, {57402, '3', kTypes},
    {57403, '4', kTypes}, {57404, '5', kTypes}, {57405, '6', kTypes}, {57406, '7', kTypes},
    {57407, '8', kTypes}, {57408, '9', kTypes}, {57409, '.', kTypes}, {57410, '/', kTypes},
    {57411, '*', kTypes}, {57412, '-', kTypes}, {57413, '+', kTypes}, {57414, '\r', kTypes},
    {57415, '=', kTypes}, {57416, ',', kTypes},
    {57417, 0, Left},     {57418, 0, Right},    {57419, 0, Up},       {57420, 0, Down},
    {57421, 0, PgUp},     {57422, 0, PgDn},     {57423, 0, Home},     {57424, 0, End},
    {57425, 0, Insert},   {57426, 0, Delete},   {57427, 0, KeypadCenter},
};

// The protocol's private-use codes, of the keys a PC keyboard has not.
constexpr uint32_t kFirstPrivateUse = 0xE000, kLastPrivateUse = 0xF8FF;

const KeyCode* controlCode(const ControlRow* rows, std::size_t count, uint32_t character) {
  for (std::size_t i = 0; i < count; ++i)
    if (rows[i].character == character) return &rows[i].code;
  return nullptr;
}

KeyCode withCtrl(uint32_t character) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
    return {static_cast<uint8_t>(character & 0x1F), 0};
  const KeyCode* code = controlCode(kCtrlKeys, std::size(kCtrlKeys), character);
  return code ? *code : KeyCode{};
}

KeyCode characterKey(uint32_t character, Modifiers held) {
  if (held.ctrl) return withCtrl(character);
  if (held.alt) return {0, character < 128 ? altScanFor(static_cast<uint8_t>(character)) : uint8_t{0}};
  if (character == '\t' && held.shift) return {0, 15};
  if (character == 127) return {8, 0};  // the Backspace key itself
  if (held.shift && character >= 'a' && character <= 'z') character -= 'a' - 'A';
  return {static_cast<uint8_t>(character <= 0xFF ? character : '?'), 0};
}

KeyCode keypadKey(const ProtocolKeypadRow& key, Modifiers held) {
  if (key.typed == 0) return {0, key.moving.with(held)};
  if (const KeypadOperator* op = keypadOperator(key.typed)) {
    if (held.ctrl && op->ctrl) return {0, op->ctrl};
    if (held.alt && !held.ctrl && op->alt) return {0, op->alt};
  }
  if (key.typed == '\r') return characterKey('\r', held);
  return held.ctrl || held.alt ? KeyCode{} : KeyCode{static_cast<uint8_t>(key.typed), 0};
}

}  // namespace

const KeyScan* findKey(Introducer introducer, uint8_t final, uint32_t number,
                       TerminalFamily family) {
  const auto names = [&](const SequenceRow& row) {
    return row.introducer == introducer && row.final == final && row.number == number;
  };
  for (const SequenceRow& row : kSequences)
    if (row.family == family && names(row)) return &row.key;
  for (const SequenceRow& row : kSequences)
    if (row.family == kEveryFamily && names(row)) return &row.key;
  return nullptr;
}

int modifierOfFinal(char final) {
  for (const ModifierFinal& row : kModifierFinals)
    if (row.final == final) return row.modifier;
  return 0;
}

const KeyScan* keyOfScanCode(uint8_t scanCode) {
  for (const ScanCodeRow& row : kScanCodes)
    if (row.scanCode == scanCode) return &row.key;
  return nullptr;
}

uint8_t keypadCharacter(uint8_t final) {
  for (const KeypadFinal& row : kKeypadFinals)
    if (row.final == final) return static_cast<uint8_t>(row.character);
  return 0;
}

uint8_t altScanFor(uint8_t character) {
  if (const KeyCode* code = controlCode(kAltControls, std::size(kAltControls), character))
    return code->scan;
  if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character - 'A' + 'a');
  for (const AltRow& row : kAltRows) {
    std::size_t at = std::string_view(row.keys).find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstScan + at);
  }
  return 0;
}

const KeypadOperator* keypadOperator(char key) {
  for (const KeypadOperator& row : kKeypadOperators)
    if (row.key == key) return &row;
  return nullptr;
}

KeyCode reportedKey(uint32_t code, int modifier) {
  const int bits = (modifier - 1) & ~(64 | 128);
  if (modifier < 1 || (bits & ~7) != 0 || code > 0x10FFFF) return {};
  const Modifiers held = Modifiers::ofParameter(static_cast<uint32_t>(bits + 1));
  for (const ProtocolKeypadRow& key : kProtocolKeypad)
    if (key.code == code) return keypadKey(key, held);
  if (code >= kFirstPrivateUse && code <= kLastPrivateUse) return {};
  return characterKey(code, held);
}

}  // namespace console
