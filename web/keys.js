// The bytes a key sends to a program in the page (web/page.js uses them).
// While a program reads keys, a key the browser reports becomes the report
// a terminal that tells every key apart sends: a key of the typing block
// (ESC, Enter, Tab, Backspace, or a character key with Ctrl or Alt) as
// CSI code ; modifier u, a key without a character as xterm's CSI form
// with its modifier. The key decoder reads each at once, ESC too, and
// Ctrl+Enter, Ctrl+2 or Alt+Enter as a PC keyboard gives them. Characters
// typed with no modifier, or with AltGr, are left to the widget, which
// sends them as text (an on-screen keyboard's and an input method's too).
"use strict";

const pageKeys = (() => {
  // Keys without a character: CSI 1 ; modifier FINAL, or CSI n ; modifier ~.
  const lettered = { F1: "P", F2: "Q", F3: "R", F4: "S", ArrowUp: "A", ArrowDown: "B",
                     ArrowRight: "C", ArrowLeft: "D", Home: "H", End: "F", Clear: "E" };
  const numbered = { F5: 15, F6: 17, F7: 18, F8: 19, F9: 20, F10: 21, F11: 23, F12: 24,
                     Insert: 2, Delete: 3, PageUp: 5, PageDown: 6 };
  // The typing block's keys that type a control character.
  const controls = { Escape: 27, Enter: 13, Tab: 9, Backspace: 127 };
  // The keypad as the keyboard protocol numbers it, for a keypad key with
  // Ctrl or Alt (plain, it types its character).
  const keypad = { Numpad0: 57399, Numpad1: 57400, Numpad2: 57401, Numpad3: 57402,
                   Numpad4: 57403, Numpad5: 57404, Numpad6: 57405, Numpad7: 57406,
                   Numpad8: 57407, Numpad9: 57408, NumpadDecimal: 57409, NumpadDivide: 57410,
                   NumpadMultiply: 57411, NumpadSubtract: 57412, NumpadAdd: 57413,
                   NumpadEnter: 57414, NumpadEqual: 57415, NumpadComma: 57416 };
  // A character key's own character, Shift aside, by where it is on the
  // keyboard; others by the character the browser names.
  const places = { Minus: "-", Equal: "=", BracketLeft: "[", BracketRight: "]", Backslash: "\\",
                   Semicolon: ";", Quote: "'", Backquote: "`", Comma: ",", Period: ".",
                   Slash: "/", Space: " ", IntlBackslash: "\\" };

  function modifierOf(key) {
    return 1 + (key.shiftKey ? 1 : 0) + (key.altKey ? 2 : 0) + (key.ctrlKey ? 4 : 0);
  }

  function character(key) {
    const place = /^Key([A-Z])$|^Digit([0-9])$/.exec(key.code || "");
    if (place) return (place[1] || place[2]).toLowerCase();
    if (places[key.code]) return places[key.code];
    const named = [...key.key];
    return named.length === 1 ? named[0].toLowerCase() : null;
  }

  // Whether the key types text the widget sends as it is.
  function typesText(key) {
    const altGraph = key.getModifierState ? key.getModifierState("AltGraph") : false;
    return [...key.key].length === 1 && (altGraph || (!key.ctrlKey && !key.altKey));
  }

  // The report of `key` (a KeyboardEvent, or a record of its fields), or
  // null for a key left to the widget or one with no PC code.
  function report(key) {
    if (key.metaKey || key.isComposing) return null;
    const modifier = modifierOf(key);
    const typesOnKeypad = key.key.length === 1 || key.code === "NumpadEnter";
    if (key.code in keypad && (key.ctrlKey || key.altKey) && typesOnKeypad)
      return `\x1b[${keypad[key.code]};${modifier}u`;
    if (key.key in lettered) return `\x1b[1;${modifier}${lettered[key.key]}`;
    if (key.key in numbered) return `\x1b[${numbered[key.key]};${modifier}~`;
    if (key.key in controls) return `\x1b[${controls[key.key]};${modifier}u`;
    if (typesText(key)) return null;
    const typed = character(key);
    return typed === null ? null : `\x1b[${typed.codePointAt(0)};${modifier}u`;
  }

  // What a key of the page's key bar sends where a program reads lines:
  // the bytes of a terminal's keyboard, which the line is edited from.
  const lineBytes = { Escape: "\x1b", Tab: "\t", Enter: "\r", ArrowUp: "\x1b[A",
                      ArrowDown: "\x1b[B", ArrowRight: "\x1b[C", ArrowLeft: "\x1b[D",
                      F1: "\x1bOP", F2: "\x1bOQ", F3: "\x1bOR", F4: "\x1bOS" };
  function lineKey(key) {
    if (key.ctrlKey && /^[a-z]$/.test(key.key)) return String.fromCharCode(key.key.charCodeAt(0) & 31);
    if (key.key in lineBytes) return lineBytes[key.key];
    if (key.key in numbered) return `\x1b[${numbered[key.key]}~`;
    return null;
  }

  return { report, lineKey };
})();
