#include "console/keys/key_table.h"

#include <array>
#include <iterator>
#include <string_view>

namespace console {
namespace {

// Reached while the tables below are made only where pc_keys.def has a
// fault: not being constexpr, it stops the build there, the message shown.
template <class Row>
Row tableError(const char*) {
  return {};
}

// The keys without a character, as pc_keys.def has them.
struct PcKey {
  std::string_view name;
  uint8_t scanCode;  // 0 for none
  KeyScan codes;
  std::string_view sequences;
};

constexpr PcKey kPcKeys[] = {
#define KEY(name, tmux, browser, vk, scan, plain, shift, ctrl, alt, sequences) \
  {#name, scan, {plain, shift, ctrl, alt}, sequences},
#include "console/keys/pc_keys.def"
#undef KEY
};

constexpr KeyScan codesOf(std::string_view name) {
  for (const PcKey& key : kPcKeys)
    if (key.name == name) return key.codes;
  return tableError<KeyScan>("no such key in pc_keys.def");
}

constexpr KeyScan Home = codesOf("Home"), Up = codesOf("Up"), PgUp = codesOf("PgUp"),
                  Left = codesOf("Left"), Right = codesOf("Right"), End = codesOf("End"),
                  Down = codesOf("Down"), PgDn = codesOf("PgDn"), Insert = codesOf("Insert"),
                  Delete = codesOf("Delete"), KeypadFive = codesOf("KeypadFive");

// Every family of terminals, but where a row for the terminal's own
// family names the sequence otherwise.
constexpr auto kEveryFamily = static_cast<TerminalFamily>(0xFF);

// One of a key's sequences in pc_keys.def, read: "[15~", "OP+ctrl",
// "[25~+shift@rxvt".
constexpr KeySequence readSequence(std::string_view text, const KeyScan& key) {
  KeySequence row{Introducer::Csi, 0, 0, key, {}, kEveryFamily};
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    const std::string_view family = text.substr(at + 1);
    if (family != "rxvt" && family != "linux")
      return tableError<KeySequence>("a family pc_keys.def does not know");
    row.family = family == "rxvt" ? TerminalFamily::Rxvt : TerminalFamily::Linux;
    text = text.substr(0, at);
  }
  if (const std::size_t at = text.find('+'); at != std::string_view::npos) {
    const std::string_view modifier = text.substr(at + 1);
    if (modifier != "shift" && modifier != "ctrl")
      return tableError<KeySequence>("a modifier pc_keys.def does not know");
    row.implied = modifier == "shift" ? Modifiers{.shift = true} : Modifiers{.ctrl = true};
    text = text.substr(0, at);
  }
  if (text.size() < 2) return tableError<KeySequence>("a sequence too short in pc_keys.def");
  const bool csi = text[0] == '[';
  if (!csi && text[0] != 'O')
    return tableError<KeySequence>("a sequence neither CSI nor SS3 in pc_keys.def");
  if (csi && text.size() == 3 && (text[1] == '[' || text[1] == 'O')) {
    row.introducer = text[1] == '[' ? Introducer::LinuxFunction : Introducer::CsiO;
    row.final = static_cast<uint8_t>(text[2]);
  } else if (csi && text.back() == '~') {
    row.final = '~';
    for (char digit : text.substr(1, text.size() - 2)) {
      if (digit < '0' || digit > '9')
        return tableError<KeySequence>("a key number that is no number in pc_keys.def");
      row.number = static_cast<uint8_t>(row.number * 10 + (digit - '0'));
    }
  } else if (text.size() == 2) {
    row.introducer = csi ? Introducer::Csi : Introducer::Ss3;
    row.final = static_cast<uint8_t>(text[1]);
  } else {
    return tableError<KeySequence>("a sequence of a form pc_keys.def does not know");
  }
  return row;
}

// Calls `each` with every sequence of every key, in order.
template <class Each>
constexpr void forEachSequence(Each each) {
  for (const PcKey& key : kPcKeys) {
    std::string_view rest = key.sequences;
    while (!rest.empty()) {
      const std::size_t end = rest.find(' ');
      each(rest.substr(0, end), key.codes);
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
}

constexpr std::size_t sequenceCount() {
  std::size_t count = 0;
  forEachSequence([&](std::string_view, const KeyScan&) { ++count; });
  return count;
}

// One row a sequence; terminals differ, so one key may have several rows.
constexpr auto kSequences = [] {
  std::array<KeySequence, sequenceCount()> rows{};
  std::size_t next = 0;
  forEachSequence(
      [&](std::string_view text, const KeyScan& key) { rows[next++] = readSequence(text, key); });
  return rows;
}();

// The keys without a character by the keyboard's own scan code, as a
// console's key events carry it.
struct ScanCodeRow {
  uint8_t scanCode;
  KeyScan key;
};

constexpr std::size_t scanCodeCount() {
  std::size_t count = 0;
  for (const PcKey& key : kPcKeys) count += key.scanCode != 0;
  return count;
}

constexpr auto kScanCodes = [] {
  std::array<ScanCodeRow, scanCodeCount()> rows{};
  std::size_t next = 0;
  for (const PcKey& key : kPcKeys)
    if (key.scanCode != 0) rows[next++] = {key.scanCode, key.codes};
  return rows;
}();

// rxvt's modifiers in the final byte of a numbered key.
struct ModifierFinal {
  char final;
  uint8_t modifier;
};

constexpr ModifierFinal kModifierFinals[] = {{'$', 2}, {'^', 5}, {'@', 6}};

// Application keypad mode: SS3 and a final byte per key.
struct KeypadFinal {
  uint8_t final;
  char character;
};

constexpr KeypadFinal kKeypadFinals[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},  {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'M', '\r'}, {'j', '*'},
    {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},  {'X', '='},
};

// The keys of the PC keyboard's rows, in scan-code order.
struct AltRow {
  char keys[13];  // held in the row: no pointer for the loader to relocate
  uint8_t firstScan;
};

constexpr AltRow kAltRows[] = {
    {"qwertyuiop[]", 16},
    {"asdfghjkl;'`", 30},
    {"\\zxcvbnm,./", 43},
    {"1234567890-=", 120},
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
    {'2', {0, 3}},    {'6', {30, 0}},  {'-', {31, 0}}, {' ', {32, 0}},
    {'[', {27, 0}},   {'\\', {28, 0}}, {']', {29, 0}}, {'\r', {10, 0}},
    {'\t', {0, 148}}, {127, {127, 0}}, {8, {127, 0}},  {27, {27, 0}},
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
    {57399, '0', kTypes},   {57400, '1', kTypes}, {57401, '2', kTypes}, {57402, '3', kTypes},
    {57403, '4', kTypes},   {57404, '5', kTypes}, {57405, '6', kTypes}, {57406, '7', kTypes},
    {57407, '8', kTypes},   {57408, '9', kTypes}, {57409, '.', kTypes}, {57410, '/', kTypes},
    {57411, '*', kTypes},   {57412, '-', kTypes}, {57413, '+', kTypes}, {57414, '\r', kTypes},
    {57415, '=', kTypes},   {57416, ',', kTypes}, {57417, 0, Left},     {57418, 0, Right},
    {57419, 0, Up},         {57420, 0, Down},     {57421, 0, PgUp},     {57422, 0, PgDn},
    {57423, 0, Home},       {57424, 0, End},      {57425, 0, Insert},   {57426, 0, Delete},
    {57427, 0, KeypadFive},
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
  if (held.alt)
    return {0, character < 128 ? altScanFor(static_cast<uint8_t>(character)) : uint8_t{0}};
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

const KeySequence* findKey(Introducer introducer, uint8_t final, uint32_t number,
                           TerminalFamily family) {
  const auto names = [&](const KeySequence& row) {
    return row.introducer == introducer && row.final == final && row.number == number;
  };
  for (const KeySequence& row : kSequences)
    if (row.family == family && names(row)) return &row;
  for (const KeySequence& row : kSequences)
    if (row.family == kEveryFamily && names(row)) return &row;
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
