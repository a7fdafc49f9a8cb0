#include "console/keys/key_table.h"

#include <iterator>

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

// Text held in the row itself, not pointed at: a table of pointers would
// cost the loader a relocation for every row at each start.
template <std::size_t Capacity>
struct InlineText {
  char bytes[Capacity]{};
  uint8_t length = 0;
  template <std::size_t N>
  consteval InlineText(const char (&text)[N]) : length(N - 1) {
    static_assert(N - 1 <= Capacity, "the text does not fit its row");
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, length}; }
};

struct Sequence {
  InlineText<4> base;
  KeyScan key;
};

struct FamilySequence {
  TerminalFamily family;
  InlineText<4> base;
  KeyScan key;
};

// One row a sequence; terminals differ, so one key may have several rows.
constexpr Sequence kSequences[] = {
    // Cursor keys: normal (CSI) and application (SS3) mode.
    {"[A", Up}, {"[B", Down}, {"[C", Right}, {"[D", Left}, {"[H", Home}, {"[F", End},
    {"OA", Up}, {"OB", Down}, {"OC", Right}, {"OD", Left}, {"OH", Home}, {"OF", End},
    // The editing block, as xterm, tmux, rxvt and the Linux console number it.
    {"[1~", Home}, {"[7~", Home}, {"[4~", End}, {"[8~", End},
    {"[2~", Insert}, {"[3~", Delete}, {"[5~", PgUp}, {"[6~", PgDn},
    // F1..F4: SS3 (xterm), CSI with a modifier (xterm), numbered (rxvt),
    // and the Linux console's own F1..F5.
    {"OP", F1}, {"OQ", F2}, {"OR", F3}, {"OS", F4},
    {"[P", F1}, {"[Q", F2}, {"[R", F3}, {"[S", F4},
    {"[11~", F1}, {"[12~", F2}, {"[13~", F3}, {"[14~", F4},
    {"[[A", F1}, {"[[B", F2}, {"[[C", F3}, {"[[D", F4}, {"[[E", F5},
    // terminology's F1..F4 with a modifier: CSI O, the modifier, the final.
    {"[OP", F1}, {"[OQ", F2}, {"[OR", F3}, {"[OS", F4},
    {"[15~", F5}, {"[17~", F6}, {"[18~", F7}, {"[19~", F8}, {"[20~", F9},
    {"[21~", F10}, {"[23~", F11}, {"[24~", F12},
    {"[Z", BackTab},
    // rxvt's Shift and Ctrl with the cursor keys: a lower-case final byte.
    {"[a", shifted(Up)}, {"[b", shifted(Down)}, {"[c", shifted(Right)}, {"[d", shifted(Left)},
    {"Oa", ctrled(Up)}, {"Ob", ctrled(Down)}, {"Oc", ctrled(Right)}, {"Od", ctrled(Left)},
    // The keypad's 5 without Num Lock: xterm, SS3, and the Linux console.
    {"[E", KeypadCenter}, {"OE", KeypadCenter}, {"[G", KeypadCenter},
};

// The F13..F20 numbers, which rxvt sends for Shift+F3..F10 and the Linux
// console for Shift+F1..F8; other terminals mean other keys by them.
constexpr FamilySequence kFamilySequences[] = {
    {TerminalFamily::Rxvt, "[25~", ShiftF3},  {TerminalFamily::Rxvt, "[26~", ShiftF4},
    {TerminalFamily::Rxvt, "[28~", ShiftF5},  {TerminalFamily::Rxvt, "[29~", ShiftF6},
    {TerminalFamily::Rxvt, "[31~", ShiftF7},  {TerminalFamily::Rxvt, "[32~", ShiftF8},
    {TerminalFamily::Rxvt, "[33~", ShiftF9},  {TerminalFamily::Rxvt, "[34~", ShiftF10},
    {TerminalFamily::Linux, "[25~", ShiftF1}, {TerminalFamily::Linux, "[26~", ShiftF2},
    {TerminalFamily::Linux, "[28~", ShiftF3}, {TerminalFamily::Linux, "[29~", ShiftF4},
    {TerminalFamily::Linux, "[31~", ShiftF5}, {TerminalFamily::Linux, "[32~", ShiftF6},
    {TerminalFamily::Linux, "[33~", ShiftF7}, {TerminalFamily::Linux, "[34~", ShiftF8},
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

// Application keypad mode, SS3 and a final byte per key.
constexpr std::string_view kKeypadFinals = "pqrstuvwxyMjklmnoX";
constexpr std::string_view kKeypadCharacters = "0123456789\r*+,-./=";

// The keys of the PC keyboard's rows, in scan-code order.
struct AltRow {
  InlineText<12> keys;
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

// The keypad as the keyboard protocol reports it, from code 57399 on:
// the keys that type a character, then those that move.
constexpr uint32_t kFirstKeypadCode = 57399;
constexpr std::string_view kKeypadTyped = "0123456789./*-+\r=,";
constexpr KeyScan kKeypadMoving[] = {Left, Right, Up, Down, PgUp, PgDn, Home, End, Insert, Delete,
                                     KeypadCenter};

uint8_t scanWith(const KeyScan& key, bool shift, bool alt, bool ctrl) {
  return ctrl ? key.ctrl : alt ? key.alt : shift ? key.shift : key.plain;
}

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

KeyCode characterKey(uint32_t character, bool shift, bool alt, bool ctrl) {
  if (ctrl) return withCtrl(character);
  if (alt) return {0, character < 128 ? altScanFor(static_cast<uint8_t>(character)) : uint8_t{0}};
  if (character == '\t' && shift) return {0, 15};
  if (character == 127) return {8, 0};  // the Backspace key itself
  if (shift && character >= 'a' && character <= 'z') character -= 'a' - 'A';
  return {static_cast<uint8_t>(character <= 0xFF ? character : '?'), 0};
}

KeyCode keypadKey(std::size_t index, bool shift, bool alt, bool ctrl) {
  if (index >= kKeypadTyped.size()) {
    const KeyScan& moving = kKeypadMoving[index - kKeypadTyped.size()];
    return {0, scanWith(moving, shift, alt, ctrl)};
  }
  const char typed = kKeypadTyped[index];
  if (const KeypadOperator* key = keypadOperator(typed)) {
    if (ctrl && key->ctrl) return {0, key->ctrl};
    if (alt && !ctrl && key->alt) return {0, key->alt};
  }
  if (typed == '\r') return characterKey('\r', shift, alt, ctrl);
  return ctrl || alt ? KeyCode{} : KeyCode{static_cast<uint8_t>(typed), 0};
}

}  // namespace

const KeyScan* findKey(std::string_view base, TerminalFamily family) {
  for (const FamilySequence& s : kFamilySequences)
    if (s.family == family && s.base.view() == base) return &s.key;
  for (const Sequence& s : kSequences)
    if (s.base.view() == base) return &s.key;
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

uint8_t keypadCharacter(std::string_view base) {
  if (base.size() != 2 || base[0] != 'O') return 0;
  std::size_t at = kKeypadFinals.find(base[1]);
  return at == std::string_view::npos ? 0 : static_cast<uint8_t>(kKeypadCharacters[at]);
}

uint8_t altScanFor(uint8_t character) {
  if (const KeyCode* code = controlCode(kAltControls, std::size(kAltControls), character))
    return code->scan;
  if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character - 'A' + 'a');
  for (const AltRow& row : kAltRows) {
    std::size_t at = row.keys.view().find(static_cast<char>(character));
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
  const bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
  const std::size_t keypadKeys = kKeypadTyped.size() + std::size(kKeypadMoving);
  if (code >= kFirstKeypadCode && code < kFirstKeypadCode + keypadKeys)
    return keypadKey(code - kFirstKeypadCode, shift, alt, ctrl);
  return characterKey(code, shift, alt, ctrl);
}

}  // namespace console
