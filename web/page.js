// The page's side of the web host: the terminal widget, and one run of a
// program in it at a time. The widget's keys become bytes the program
// takes (console/terminal/web/page.h asks for them); what the program
// writes is drawn by the widget as a terminal draws it.
"use strict";

const widget = new Terminal({ cols: 80, rows: 25, scrollback: 1000, fontFamily: "monospace" });
widget.open(document.getElementById("screen"));
const status = document.getElementById("status");
const again = document.getElementById("again");
const encoder = new TextEncoder();
let current = null;

// A run: the bytes typed and not yet taken, the program's one wait for
// them, and the count of those it took.
class Run {
  constructor(name) {
    this.name = name;
    this.typedBytes = [];
    this.head = 0;
    this.wake = null;
    this.taken = 0;
    this.ended = false;
    this.leftBehind = false;
  }

  // Another program takes the widget: this one's input ends, so that it
  // ends as a program does at the end of its input, and is gone.
  leave() {
    this.leftBehind = true;
    if (this.wake) this.wake(1);
  }

  typed(text) {
    for (const byte of encoder.encode(text)) this.typedBytes.push(byte);
    if (this.wake) this.wake(1);
  }

  // What the program asks of the page.
  write(bytes) {
    if (current !== this) return;
    widget.write(bytes);
  }
  columns() { return widget.cols; }
  byteWithin(ms) {
    if (this.head < this.typedBytes.length || this.leftBehind) return Promise.resolve(1);
    return new Promise((resolve) => {
      const timer = ms >= 0 ? setTimeout(() => this.woken(resolve, 0, timer), ms) : null;
      this.wake = (got) => this.woken(resolve, got, timer);
    });
  }
  take(size) {
    if (this.leftBehind) return new Uint8Array(0);
    const end = Math.min(this.typedBytes.length, this.head + size);
    const bytes = Uint8Array.from(this.typedBytes.slice(this.head, end));
    this.taken += bytes.length;
    this.head = end;
    if (this.head > 4096) {
      this.typedBytes = this.typedBytes.slice(this.head);
      this.head = 0;
    }
    return bytes;
  }

  woken(resolve, got, timer) {
    if (timer !== null) clearTimeout(timer);
    this.wake = null;
    resolve(got);
  }
}

const loaded = new Map();

// A program's module, its script loaded once.
function programModule(name) {
  if (!loaded.has(name)) {
    loaded.set(name, new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = name + ".js";
      script.onload = () => resolve(window["start_" + name]);
      script.onerror = () => reject(new Error("could not load " + name + ".js"));
      document.head.appendChild(script);
    }));
  }
  return loaded.get(name);
}

async function run(name) {
  const run = new Run(name);
  if (current && !current.ended) current.leave();
  current = run;
  again.hidden = true;
  widget.reset();
  widget.focus();
  status.textContent = name + " runs: type in the terminal.";
  const start = await programModule(name);
  if (current !== run) return;
  const program = await start({
    page: run,
    thisProgram: name,
    print: () => {},
    printErr: (text) => console.error(text),
    onExit: (code) => ended(run, name + " ended (exit status " + code + ")."),
    onAbort: (what) => ended(run, name + " stopped: " + what),
  });
  // main, with no arguments. A call that waits holds the runtime alive
  // until it returns, which would keep an exit on the way (Ctrl+C in a
  // line, say) from ending the program: let go of that hold, so the
  // program's own exit ends it, its exit handlers run.
  program.ccall("main", "number", ["number", "number"], [0, 0], { async: true })
    .then((code) => program._page_program_returned(code), () => {});
  program.runtimeKeepalivePop();
}

function ended(run, text) {
  run.ended = true;
  if (current !== run) return;
  status.textContent = text;
  again.textContent = "Run " + run.name + " again";
  again.hidden = false;
  again.onclick = () => runProgram(run.name);
}

function runProgram(name) {
  run(name).catch((error) => { status.textContent = String(error); });
}

// The editing keys the widget keeps for its scrollback and clipboard, or
// sends without their modifiers (Shift, Ctrl and Alt with PgUp, PgDn and
// Ins), sent as xterm sends them.
const editingKeys = { PageUp: 5, PageDown: 6, Insert: 2 };
widget.attachCustomKeyEventHandler((event) => {
  const number = editingKeys[event.key];
  const modifiers = (event.shiftKey ? 1 : 0) + (event.altKey ? 2 : 0) + (event.ctrlKey ? 4 : 0);
  if (number === undefined || modifiers === 0 || event.metaKey) return true;
  if (event.type === "keydown") widget.input(`\x1b[${number};${modifiers + 1}~`, true);
  event.preventDefault();
  return false;
});
widget.onData((text) => { if (current && !current.ended) current.typed(text); });
for (const button of document.querySelectorAll("#programs button"))
  button.onclick = () => runProgram(button.dataset.program);

// For the page's own test: the run in the widget.
window.cardsPage = { widget, current: () => current, runProgram };
