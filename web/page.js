// The page's side of the web host: the terminal widget, and one run of a
// program in it at a time. What a program writes is drawn by the widget as
// a terminal draws it; the keys typed reach it as console/terminal/web/
// page.h asks for them: reports of keys while it reads keys (keys.js),
// the widget's bytes while it reads lines, which the host edits.
"use strict";

const screenBox = document.getElementById("screen");
const status = document.getElementById("status");
const again = document.getElementById("again");
const readerMode = document.getElementById("reader");
const keyBar = document.getElementById("keybar");
const encoder = new TextEncoder();

const readerSetting = "cards-and-bits screen reader mode";
readerMode.checked = localStorage.getItem(readerSetting) === "on";

screenBox.replaceChildren();
const widget = new Terminal({ cols: 80, rows: 25, scrollback: 1000, fontFamily: "monospace",
                              screenReaderMode: readerMode.checked });
widget.open(screenBox);
let current = null;

// A run: the bytes typed and not yet taken, the program's one wait for
// them, the count of those it took, whether it reads keys, and what it
// wrote that the widget has not been given yet.
class Run {
  constructor(name) {
    this.name = name;
    this.typedBytes = [];
    this.head = 0;
    this.wake = null;
    this.taken = 0;
    this.ended = false;
    this.leftBehind = false;
    this.readsKeys = false;
    this.output = [];
    this.outputLength = 0;
  }

  running() { return current === this && !this.ended; }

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

  // What the program asks of the page. A write is kept, and everything
  // written in one task reaches the widget as one write at its end.
  write(bytes) {
    if (current !== this) return;
    if (this.output.length === 0) flushSoon(this);
    this.output.push(bytes);
    this.outputLength += bytes.length;
  }
  columns() { return widget.cols; }
  keyReports(on) { this.readsKeys = on !== 0; }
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

  // What the program wrote, to the widget; `shown` is called once the
  // widget has read it.
  flush(shown = () => {}) {
    const bytes = new Uint8Array(this.outputLength);
    let at = 0;
    for (const part of this.output) {
      bytes.set(part, at);
      at += part.length;
    }
    this.output = [];
    this.outputLength = 0;
    if (current === this) widget.write(bytes, shown);
  }
}

// A flush at the end of the task: a message is a task of its own, which
// a timer's least wait would delay.
const flushes = new MessageChannel();
const flushing = [];
flushes.port1.onmessage = () => { for (const run of flushing.splice(0)) run.flush(); };
function flushSoon(run) {
  flushing.push(run);
  flushes.port2.postMessage(null);
}

// The programs' code, compiled once: each run is a fresh instance of it.
let compiled = null;
function instantiate(imports, receive) {
  compiled ??= WebAssembly.compile(Uint8Array.from(atob(programsCode), (c) => c.charCodeAt(0)));
  compiled.then((module) => WebAssembly.instantiate(module, imports))
    .then((instance) => receive(instance))
    .catch((error) => { status.textContent = `The programs could not start: ${error}`; });
  return {};
}

async function run(name) {
  const run = new Run(name);
  if (current && !current.ended) current.leave();
  current = run;
  again.hidden = true;
  widget.reset();
  widget.focus();
  status.textContent = `${name} runs: type in the terminal.`;
  const program = await startPrograms({
    page: run,
    instantiateWasm: instantiate,
    print: () => {},
    printErr: (text) => console.error(text),
    onExit: (code) => ended(run, `${name} ended (exit status ${code}).`),
    onAbort: (what) => ended(run, `${name} stopped: ${what}`),
  });
  if (current !== run) return;
  // The program, as its main is run. A call that waits holds the runtime
  // alive until it returns, which would keep an exit on the way (Ctrl+C in
  // a line, say) from ending the program: let go of that hold, so the
  // program's own exit ends it, its exit handlers run.
  program.ccall("page_run", "number", ["string"], [name], { async: true })
    .then((code) => program._page_program_returned(code)).catch(unlessEnded);
  program.runtimeKeepalivePop();
}

// A program's exit unwinds it by an exception, ExitStatus; where the
// program had waited, the runtime hands that on as a rejected promise.
// The program has ended by then (onExit), so that is no fault.
function isExit(error) { return error?.name === "ExitStatus"; }
function unlessEnded(error) {
  if (!isExit(error)) throw error;
}
window.addEventListener("unhandledrejection", (event) => {
  if (isExit(event.reason)) event.preventDefault();
});

function ended(run, text) {
  run.ended = true;
  run.endedAt = performance.now();
  if (current !== run) return;
  run.flush();
  status.textContent = text;
  again.textContent = `Run ${run.name} again`;
  again.hidden = false;
  again.onclick = () => runProgram(run.name);
  const focused = document.activeElement;
  if (!focused || focused === document.body || screenBox.contains(focused)) again.focus();
}

const programs = [...document.querySelectorAll("#programs button")].map((b) => b.dataset.program);

function runProgram(name) {
  if (!programs.includes(name)) return;
  if (location.hash !== `#${name}`) history.replaceState(null, "", `#${name}`);
  run(name).catch((error) => { status.textContent = String(error); });
}

function running() { return current !== null && current.running(); }

// The page's own keys, which never reach a program.
function leavesTerminal(key) {
  return key.ctrlKey && key.shiftKey && !key.altKey && key.code === "KeyL";
}
function copies(key) {
  return key.ctrlKey && !key.altKey && key.code === "KeyC" && widget.hasSelection();
}
function pastes(key) {
  return key.ctrlKey && !key.altKey && key.code === "KeyV" && (key.shiftKey || !current?.readsKeys);
}

// Focus to what follows the terminal in the page's order.
function focusAfterTerminal() {
  const focusable = [...document.querySelectorAll("button, input, a[href]")].filter((element) =>
    !screenBox.contains(element) && element.offsetParent !== null &&
    (screenBox.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING));
  if (focusable.length) focusable[0].focus();
}

function copySelection() {
  const text = widget.getSelection();
  if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  else document.execCommand("copy");
}

// A key of the keyboard or of the key bar, to the program running.
function sendKey(key) {
  if (!running()) return false;
  const bytes = current.readsKeys ? pageKeys.report(key) : pageKeys.lineKey(key);
  if (bytes === null) return false;
  current.typed(bytes);
  return true;
}

let keyTaken = false;
widget.attachCustomKeyEventHandler((event) => {
  if (event.type !== "keydown") return !keyTaken;
  keyTaken = true;
  if (leavesTerminal(event)) {
    event.preventDefault();
    focusAfterTerminal();
    return false;
  }
  if (copies(event)) {
    event.preventDefault();
    copySelection();
    return false;
  }
  if (pastes(event)) return false;  // the browser's paste, which the widget takes
  if (!running()) {
    if (event.key === "Tab") return false;  // focus moves on
    if ([...event.key].length === 1) status.textContent = "No program runs: choose one above.";
    event.preventDefault();
    return false;
  }
  if (current.readsKeys && sendKey(event)) {
    event.preventDefault();
    return false;
  }
  keyTaken = false;
  return true;
});
widget.onData((text) => { if (running()) current.typed(text); });

// A character typed outside the terminal and any control goes to the
// program, the terminal focused; with no program, the page says why
// nothing happens.
document.addEventListener("keydown", (event) => {
  const target = event.target;
  if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
  if ([...event.key].length !== 1 || screenBox.contains(target)) return;
  if (target.closest("input, textarea, select, [contenteditable]")) return;
  if (event.key === " " && target.closest("button, a")) return;
  if (!running()) {
    status.textContent = "No program runs: choose one above, then type in the terminal.";
    return;
  }
  event.preventDefault();
  widget.focus();
  current.typed(event.key);
});

// The key bar of touch screens: each key reaches the program as the
// keyboard's would; focus stays in the terminal, so the on-screen
// keyboard stays up.
keyBar.addEventListener("mousedown", (event) => event.preventDefault());
keyBar.addEventListener("click", (event) => {
  const button = event.target.closest("button");
  if (!button) return;
  if (button.id === "more-keys") {
    const open = button.getAttribute("aria-expanded") !== "true";
    button.setAttribute("aria-expanded", String(open));
    document.getElementById("function-keys").hidden = !open;
    return;
  }
  const [modifier, name] = button.dataset.key.includes("+") ? button.dataset.key.split("+")
                                                             : ["", button.dataset.key];
  const key = { key: name, code: /^[a-z]$/.test(name) ? `Key${name.toUpperCase()}` : name,
                ctrlKey: modifier === "Control", altKey: false, shiftKey: false, metaKey: false };
  if (!sendKey(key)) status.textContent = "No program runs: choose one above.";
});

readerMode.addEventListener("change", () => {
  widget.options.screenReaderMode = readerMode.checked;
  localStorage.setItem(readerSetting, readerMode.checked ? "on" : "off");
});

// The terminal keeps its 80 columns and 25 rows, its font as large as the
// box it is drawn in allows: the box's size is the page's stylesheet's,
// set before the widget loaded.
function fitToBox() {
  const style = getComputedStyle(screenBox);
  const box = { width: screenBox.clientWidth - 2 * parseFloat(style.paddingLeft),
                height: screenBox.clientHeight - 2 * parseFloat(style.paddingTop) };
  const drawn = screenBox.querySelector(".xterm-screen").getBoundingClientRect();
  if (box.width <= 0 || !drawn.width) return;
  let size = widget.options.fontSize * Math.min(box.width / drawn.width, box.height / drawn.height);
  for (let tries = 0; tries < 8; ++tries) {
    widget.options.fontSize = Math.floor(size * 4) / 4;
    const now = screenBox.querySelector(".xterm-screen").getBoundingClientRect();
    if (now.width <= box.width && now.height <= box.height) break;
    size -= 0.25;
  }
}
new ResizeObserver(fitToBox).observe(screenBox);

for (const button of document.querySelectorAll("#programs button"))
  button.onclick = () => runProgram(button.dataset.program);
window.addEventListener("hashchange", () => runProgram(location.hash.slice(1)));

// For the page's own test: the run in the widget.
window.cardsPage = { widget, current: () => current, runProgram };

// The program chosen before the page was ready, or named by the address.
const chosen = window.cardsChosen || location.hash.slice(1);
if (programs.includes(chosen)) runProgram(chosen);
else status.textContent = "Choose a program; it runs in the terminal below.";
