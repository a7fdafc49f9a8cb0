// The page in headless Chromium, as a user meets it: each program chosen
// by its button and driven by keyboard presses (a paste by a paste
// event), its screen read from the terminal widget. Each check is a test
// of Node's own runner, which reports each and fails when one does.
//   node --test-reporter=spec check.mjs URL SCREENSHOT-FOLDER PROGRAMS-PAGE KEY-TABLE PAGE-FOLDER
// with the browser driver installed in the folder WEB_DRIVER. A check
// fails too if the page logs an error or a warning, or throws.
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import { browser, paste, patience, screen, uncached, waitForText } from "./browser.mjs";

const [url, shots, programsPage, keyTablePath, pageFolder] = process.argv.slice(2);
const axeScript = createRequire(`${process.env.WEB_DRIVER}/`).resolve("axe-core/axe.min.js");

const desktop = { width: 920, height: 900 };
// Phones as Chromium's device emulation makes them: a touch screen.
const phone = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const phoneLandscape = { ...phone, width: 667, height: 375, isLandscape: true };

// One check: `body` drives a page of its own and gives what was wrong, or
// nothing.
function check(name, body, viewport = desktop) {
  return test(name, async () => {
    const page = await browser.newPage();
    const logged = [];
    try {
      page.on("console", (message) => {
        if (["error", "warn", "warning"].includes(message.type()))
          logged.push(`${message.type()}: ${message.text()}`);
      });
      page.on("pageerror", (error) => logged.push(`thrown: ${error.message || error}`));
      page.on("response", (response) => {
        if (response.status() >= 400) logged.push(`${response.status()} for ${response.url()}`);
      });
      await page.setViewport(viewport);
      const problem = (await body(page)) || (logged.length ? `the console: ${logged.join(" | ")}` : "");
      if (problem) throw new Error(problem);
    } finally {
      await page.close();
    }
  });
}

// The page, its clock at `clockMs` when given, at `address` (the page's
// own by default).
async function open(page, clockMs, address = url) {
  if (clockMs !== undefined)
    await page.evaluateOnNewDocument((ms) => { Date.now = () => ms; }, clockMs);
  await page.goto(address);
  await page.waitForFunction(() => window.cardsPage !== undefined, { timeout: patience });
}

// The run's state: whether the program waits for a key, its counts.
function runState(page) {
  return page.evaluate(() => {
    const run = cardsPage.current();
    return run && { waiting: run.wake !== null, taken: run.taken, ended: run.ended,
                    queued: run.typedBytes.length - run.head };
  });
}

async function waitUntilWaiting(page) {
  await page.waitForFunction(() => {
    const run = cardsPage.current();
    return run && run.wake !== null;
  }, { timeout: patience, polling: 10 });
}

// The prompt on the screen and the program waiting for its key.
async function atPrompt(page, prompt) {
  await waitForText(page, prompt);
  await waitUntilWaiting(page);
}

// The two codes packchars shows.
async function packedCodes(page) {
  return [...(await screen(page)).matchAll(/character in binary.*\(Dec: (\d+)\)/g)]
    .map((m) => Number(m[1]));
}

async function start(page, program) {
  await page.click(`button[data-program=${program}]`);
}

// The status line once the run has ended: its exit status.
async function endStatus(page) {
  await page.waitForFunction(() => cardsPage.current()?.ended, { timeout: patience, polling: 20 });
  const text = await page.$eval("#status", (e) => e.textContent);
  const found = /ended \(exit status (\d+)\)/.exec(text);
  if (!found) throw new Error(`the status says: ${text}`);
  return Number(found[1]);
}

async function press(page, key, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of [...modifiers].reverse()) await page.keyboard.up(m);
}

function trimmed(text) {
  const rows = text.split("\n").map((row) => row.replace(/ +$/, ""));
  while (rows.length && rows[rows.length - 1] === "") rows.pop();
  return rows.join("\n");
}

// The first fenced block after `## name` on the programs' page.
function example(name) {
  const text = readFileSync(programsPage, "utf8");
  const at = text.indexOf(`\n## ${name}\n`);
  const open = text.indexOf("\n```\n", at);
  const close = text.indexOf("\n```\n", open + 1);
  return text.slice(open + 5, close + 1);
}

// Each program's example on the programs' page, typed at its prompts.
const examples = [
  { name: "dealhand", clockMs: 1769472001000, steps: [], last: "ESC to exit..." },
  { name: "packchars", steps: [["1. character", ["A"]], ["2. character", ["B"]]],
    last: "(Dec: 16706)" },
  { name: "unpackchars", steps: [["integer:", ["16706", "Enter"]]], last: "(Dec: 66)" },
  { name: "typeviews", steps: [["Enter a char :", ["A", "Enter"]],
                               ["Enter a short integer :", ["300", "Enter"]],
                               ["Enter an integer :", ["-1", "Enter"]],
                               ["Enter a long integer :", ["65601", "Enter"]]],
    last: "long integer: 65601" },
];
for (const e of examples) {
  await check(`${e.name}'s example`, async (page) => {
    await open(page, e.clockMs);
    await start(page, e.name);
    for (const [prompt, keys] of e.steps) {
      await atPrompt(page, prompt);
      for (const key of keys) {
        if (key === "Enter") await press(page, "Enter");
        else await page.keyboard.type(key);
      }
    }
    await waitForText(page, e.last);
    await page.screenshot({ path: `${shots}/${e.name}.png` });
    const shown = trimmed(await screen(page)), wanted = trimmed(example(e.name));
    if (shown !== wanted) return `the screen:\n${shown}\nthe example:\n${wanted}`;
  });
}

// The key table: each key pressed at packchars's first prompt gives 0 and
// its code, as on a terminal. The rows a browser keeps for itself are
// not pressed.
const keptByTheBrowser = new Set(["Control+PageUp", "Control+PageDown", "F11", "F12",
                                  "Alt+ArrowLeft", "Alt+ArrowRight", "Alt+Home"]);
const keyRows = readFileSync(keyTablePath, "utf8").trim().split("\n").map((line) => {
  const [keys, code] = line.trim().split(/ +/);
  return { keys, code: Number(code) };
}).filter((row) => !keptByTheBrowser.has(row.keys));
await check(`keys (${keyRows.length} rows)`, async (page) => {
  await open(page);
  const wrong = [];
  for (const row of keyRows) {
    try {
      await page.evaluate(() => cardsPage.runProgram("packchars"));
      await atPrompt(page, "1. character");
      const parts = row.keys.split("+");
      await press(page, parts.pop(), parts);
      await waitForText(page, "Packed integer");
      const codes = await packedCodes(page);
      if (codes[0] !== 0 || codes[1] !== row.code) wrong.push(`${row.keys}: ${codes.join(" ")}`);
    } catch (error) {
      wrong.push(`${row.keys}: ${(await screen(page)).split("\n").slice(-3).join("|")}`);
    }
  }
  if (wrong.length) return wrong.join(", ");
});

// Characters as on a UTF-8 terminal: a Latin-1 one reads as its code and
// is echoed as itself, one beyond U+00FF reads as "?"; Ctrl+C is a key.
for (const [typed, codes, echo] of [["éA", "233 65", "packed: é"], ["€A", "63 65", "packed: ?"],
                                    ["^cA", "3 65", null]]) {
  await check(`${typed.slice(0, -1)} at packchars's prompt`, async (page) => {
    await open(page);
    await start(page, "packchars");
    await atPrompt(page, "1. character");
    if (typed.startsWith("^")) await press(page, typed[1], ["Control"]);
    else await page.keyboard.type(typed[0]);
    await page.keyboard.type("A");
    await waitForText(page, "Packed integer");
    const got = (await packedCodes(page)).join(" ");
    if (got !== codes) return `codes ${got}`;
    const shown = await screen(page);
    if (echo && !shown.includes(echo)) return `the echo:\n${shown}`;
  });
}

await check("Ctrl+C in line input ends the program, status 130", async (page) => {
  await open(page);
  await start(page, "typeviews");
  await atPrompt(page, "Enter a char :");
  await page.keyboard.type("12");
  await press(page, "c", ["Control"]);
  const status = await endStatus(page);
  if (status !== 130) return `status ${status}`;
});

await check("ESC ends dealhand, another key deals again", async (page) => {
  await open(page);
  await start(page, "dealhand");
  await atPrompt(page, "ESC to exit");
  const before = (await runState(page)).taken;
  await press(page, "Space");
  await page.waitForFunction((n) => cardsPage.current().taken > n && cardsPage.current().wake,
                             { timeout: patience }, before);
  if ((await runState(page)).ended) return "a space ended it";
  await press(page, "Escape");
  const status = await endStatus(page);
  if (status !== 0) return `status ${status}`;
});

await check("a line corrected with Backspace and Ctrl+U", async (page) => {
  await open(page);
  await start(page, "typeviews");
  await waitForText(page, "Enter a char :");
  await page.keyboard.type("A");
  await press(page, "Enter");
  await waitForText(page, "Enter a short integer :");
  await page.keyboard.type("390");
  await press(page, "Backspace");
  await press(page, "Backspace");
  await page.keyboard.type("00");
  await press(page, "Enter");
  await waitForText(page, "as short integer: 300");
  await waitForText(page, "Enter an integer :");
  await page.keyboard.type("12345");
  await press(page, "u", ["Control"]);
  await page.keyboard.type("-1");
  await press(page, "Enter");
  await waitForText(page, "as integer: -1");
  const shown = await screen(page);
  if (!shown.includes("Enter a short integer : 300\n")) return `the echo:\n${shown}`;
  if (!/Enter an integer : -1 *\n/.test(shown)) return `the echo after Ctrl+U:\n${shown}`;
});

for (const [program, keys] of [["unpackchars", [["z", ["Control"]], ["Enter"]]],
                               ["typeviews", [["z", ["Control"]], ["Enter"]]],
                               ["unpackchars", [["d", ["Control"]]]]]) {
  const how = keys.map(([k, m]) => [...(m || []), k].join("+")).join(" ");
  await check(`${how} ends ${program}'s input`, async (page) => {
    await open(page);
    await start(page, program);
    await waitUntilWaiting(page);
    for (const [key, modifiers] of keys) await press(page, key, modifiers || []);
    const status = await endStatus(page);
    if (status !== 0) return `status ${status}`;
  });
}

await check("run again after the end", async (page) => {
  await open(page);
  await start(page, "packchars");
  await waitUntilWaiting(page);
  await page.keyboard.type("AB");
  await endStatus(page);
  const offer = await page.$eval("#again", (e) => (e.hidden ? "" : e.textContent));
  if (offer !== "Run packchars again") return `the offer: "${offer}"`;
  await page.click("#again");
  await atPrompt(page, "1. character");
  await page.keyboard.type("xy");
  await waitForText(page, "(Dec: 30841)");
});

await check("a program left for another ends", async (page) => {
  await open(page);
  for (const [program, prompt] of [["dealhand", "ESC to exit"], ["typeviews", "Enter a char :"]]) {
    await start(page, program);
    await atPrompt(page, prompt);
    await page.evaluate(() => { window.leftRun = cardsPage.current(); });
    await start(page, "packchars");
    await page.waitForFunction(() => window.leftRun.ended, { timeout: patience });
    await waitForText(page, "1. character");
    if (await page.evaluate(() => cardsPage.current().ended)) return "the new run ended too";
  }
});

await check("keys typed before the program waits", async (page) => {
  await open(page);
  await start(page, "packchars");
  await page.keyboard.type("AB");  // the program may not have loaded yet
  await waitForText(page, "(Dec: 16706)");
});

await check("a run ended with keys queued leaves none to the next", async (page) => {
  await open(page);
  await start(page, "unpackchars");
  await waitUntilWaiting(page);
  await paste(page, "16706\n99\n");
  await endStatus(page);
  const queued = (await runState(page)).queued;
  if (queued === 0) return "no keys were left queued, so nothing was checked";
  await page.click("#again");
  await atPrompt(page, "integer:");
  const state = await runState(page);
  if (state.taken !== 0 || state.queued !== 0) return `the new run had keys: ${JSON.stringify(state)}`;
});

await check("a paste of 10,000 characters into dealhand", async (page) => {
  await open(page);
  await start(page, "dealhand");
  await atPrompt(page, "ESC to exit");
  // Each deal clears the screen once.
  await page.evaluate(() => {
    const run = cardsPage.current();
    run.clears = 0;
    const write = run.write.bind(run);
    run.write = (bytes) => {
      for (let i = 0; i + 3 < bytes.length; ++i)
        if (bytes[i] === 27 && bytes[i + 1] === 91 && bytes[i + 2] === 50 && bytes[i + 3] === 74)
          ++run.clears;
      write(bytes);
    };
  });
  await paste(page, "x".repeat(10000));
  await page.waitForFunction(() => cardsPage.current().taken >= 10000 && cardsPage.current().wake,
                             { timeout: 120000, polling: 50 });
  const dealt = await page.evaluate(() => cardsPage.current().clears);
  if (dealt !== 10000) return `${dealt} deals for 10,000 keys`;
  const began = Date.now();
  await press(page, "Space");
  await page.waitForFunction(() => cardsPage.current().clears > 10000 && cardsPage.current().wake,
                             { timeout: patience, polling: 5 });
  const answered = Date.now() - began;
  console.log(`a key after the paste was answered in ${answered} ms`);
  if (answered > 10000) return `a key after the paste took ${answered} ms`;
});

// Keys the widget alone cannot send, as the page reports them while a
// program reads keys: each at packchars's first prompt (a code of its own
// is followed by A, the second key).
const reportedKeys = [
  ["Enter", [], [13]], ["Enter", ["Control"], [10]], ["Enter", ["Alt"], [0, 28]],
  ["Digit2", ["Control"], [0, 3]], ["Digit6", ["Control"], [30]], ["Minus", ["Control"], [31]],
  ["Space", ["Control"], [32]], ["BracketLeft", ["Control"], [27]], ["Escape", [], [27]],
  ["Escape", ["Alt"], [0, 1]], ["Backspace", [], [8]], ["Backspace", ["Control"], [127]],
  ["Backspace", ["Alt"], [0, 14]], ["Tab", [], [9]], ["Tab", ["Shift"], [0, 15]],
  ["KeyA", ["Control", "Shift"], [1]], ["KeyV", ["Control"], [22]],
  ["NumpadDivide", ["Control"], [0, 149]], ["NumpadAdd", ["Alt"], [0, 78]],
  ["NumpadEnter", ["Alt"], [0, 166]],
];
await check(`keys the widget cannot send (${reportedKeys.length})`, async (page) => {
  await open(page);
  const wrong = [];
  for (const [key, modifiers, codes] of reportedKeys) {
    await page.evaluate(() => cardsPage.runProgram("packchars"));
    await atPrompt(page, "1. character");
    await press(page, key, modifiers);
    if (codes.length === 1) {
      await atPrompt(page, "2. character");
      await page.keyboard.type("A");
    }
    await waitForText(page, "Packed integer");
    const got = (await packedCodes(page)).slice(0, codes.length);
    if (got.join(" ") !== codes.join(" ")) wrong.push(`${[...modifiers, key].join("+")}: ${got.join(" ")}`);
  }
  if (wrong.length) return wrong.join(", ");
});

await check("ESC ends dealhand with no wait for a following byte", async (page) => {
  await open(page);
  await start(page, "dealhand");
  await atPrompt(page, "ESC to exit");
  await page.evaluate(() => {
    const run = cardsPage.current();
    const byteWithin = run.byteWithin.bind(run);
    run.waits = [];
    run.byteWithin = (ms) => { run.waits.push(ms); return byteWithin(ms); };
  });
  await press(page, "Escape");
  const status = await endStatus(page);
  const waits = await page.evaluate(() => cardsPage.current().waits);
  if (status !== 0) return `status ${status}`;
  if (waits.some((ms) => ms >= 0)) return `the program waited ${waits.join(", ")} ms after ESC`;
});

// A phone, held either way: the page as wide as the screen, the terminal
// its 80 columns and 25 rows.
for (const [how, viewport] of [["portrait", phone], ["landscape", phoneLandscape]]) {
  await check(`a phone, ${how}: the page fits its width`, async (page) => {
    await open(page, undefined, `${url}#dealhand`);
    await atPrompt(page, "ESC to exit");
    const fit = await page.evaluate(() => {
      const box = document.getElementById("screen").getBoundingClientRect();
      const drawn = document.querySelector("#screen .xterm-screen").getBoundingClientRect();
      return { pageWidth: document.documentElement.scrollWidth, width: innerWidth,
               columns: cardsPage.widget.cols, rows: cardsPage.widget.rows,
               font: cardsPage.widget.options.fontSize,
               inside: drawn.right <= box.right && drawn.bottom <= box.bottom,
               keyBar: getComputedStyle(document.getElementById("keybar")).display };
    });
    const wrong = [];
    if (fit.pageWidth > fit.width) wrong.push(`the page is ${fit.pageWidth} px wide in ${fit.width}`);
    if (fit.columns !== 80 || fit.rows !== 25) wrong.push(`${fit.columns}x${fit.rows}`);
    if (!fit.inside) wrong.push("the terminal overflows its box");
    if (how === "landscape" && fit.font < 12) wrong.push(`text of ${fit.font} px`);
    if (fit.keyBar === "none") wrong.push("no key bar");
    if (how === "portrait") {
      await page.evaluate(() => document.getElementById("programs").scrollIntoView());
      await page.screenshot({ path: `${shots}/phone.png` });
    }
    return wrong.join(", ");
  }, viewport);
}

await check("a phone: a tap on the terminal focuses its input", async (page) => {
  await open(page, undefined, `${url}#packchars`);
  await atPrompt(page, "1. character");
  await page.evaluate(() => document.activeElement.blur());
  await page.tap("#screen .xterm-screen");
  const focused = await page.evaluate(() => document.activeElement?.className);
  if (!/xterm-helper-textarea/.test(focused)) return `focus on "${focused}"`;
}, phone);

async function tapKey(page, label) {
  const [button] = await page.$$(`xpath/.//div[@id="keybar"]//button[normalize-space()="${label}"]`);
  if (!button) throw new Error(`no key ${label} on the key bar`);
  await button.tap();
}

await check("a phone: the key bar's ESC ends dealhand, its F1 gives 0 59", async (page) => {
  await open(page, undefined, `${url}#dealhand`);
  await atPrompt(page, "ESC to exit");
  await tapKey(page, "Esc");
  const status = await endStatus(page);
  if (status !== 0) return `dealhand's status ${status}`;
  await start(page, "packchars");
  await atPrompt(page, "1. character");
  await tapKey(page, "F1");
  await waitForText(page, "Packed integer");
  const codes = (await packedCodes(page)).join(" ");
  if (codes !== "0 59") return `F1 gave ${codes}`;
}, phone);

await check("a phone: the key bar's F12 and Ctrl+D", async (page) => {
  await open(page, undefined, `${url}#packchars`);
  await atPrompt(page, "1. character");
  await tapKey(page, "F2…F12");
  await tapKey(page, "F12");
  await waitForText(page, "Packed integer");
  const codes = (await packedCodes(page)).join(" ");
  if (codes !== "0 134") return `F12 gave ${codes}`;
  await start(page, "unpackchars");
  await atPrompt(page, "integer:");
  await tapKey(page, "Ctrl+D");
  const status = await endStatus(page);
  if (status !== 0) return `unpackchars's status ${status} after Ctrl+D`;
}, phone);

const focusedId = (page) => page.evaluate(() =>
  document.activeElement.closest("#screen") ? "terminal" : document.activeElement.id ||
  document.activeElement.tagName);

await check("the keyboard alone: out of a running terminal, and to run again at its end", async (page) => {
  await open(page);
  await start(page, "typeviews");
  await atPrompt(page, "Enter a char :");
  await press(page, "Tab");
  if ((await focusedId(page)) !== "terminal") return "Tab left the terminal of a running program";
  await press(page, "KeyL", ["Control", "Shift"]);
  const out = await focusedId(page);
  if (out === "terminal") return "Ctrl+Shift+L left focus in the terminal";
  if ((await runState(page)).ended) return "the program ended";
  await press(page, "Tab", ["Shift"]);
  await press(page, "Tab", ["Shift"]);
  if ((await focusedId(page)) !== "terminal") return `Shift+Tab went to ${await focusedId(page)}`;
  await press(page, "KeyD", ["Control"]);
  await endStatus(page);
  if ((await focusedId(page)) !== "again") return `focus on ${await focusedId(page)} at the end`;
  await press(page, "Enter");
  await atPrompt(page, "Enter a char :");
  if ((await focusedId(page)) !== "terminal") return "run again did not focus the terminal";
});

await check("a character typed outside the terminal reaches the program", async (page) => {
  await open(page);
  await start(page, "packchars");
  await atPrompt(page, "1. character");
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.type("A");
  await atPrompt(page, "2. character");
  if ((await focusedId(page)) !== "terminal") return "the terminal was not focused";
  await page.keyboard.type("B");
  await waitForText(page, "(Dec: 16706)");
});

// Screen reader mode, as the accessibility tree holds the page.
function accessibleText(node) {
  return [node.name || "", ...(node.children || []).map(accessibleText)].join("\n");
}
await check("a screen reader: the dealt hand in the accessibility tree, the mode remembered", async (page) => {
  await open(page, 1769472001000);
  await page.click("#reader");
  await start(page, "dealhand");
  await atPrompt(page, "ESC to exit");
  await page.waitForFunction(() => document.querySelector(".xterm-accessibility-tree")
    ?.textContent.includes("Card order in deck: 50"), { timeout: patience });
  const tree = accessibleText(await page.accessibility.snapshot({ interestingOnly: false }));
  if (!tree.includes("Card order in deck: 50")) return "no dealt card in the accessibility tree";
  await page.reload();
  await page.waitForFunction(() => window.cardsPage !== undefined, { timeout: patience });
  const kept = await page.evaluate(() => [document.getElementById("reader").checked,
                                          cardsPage.widget.options.screenReaderMode]);
  if (!kept[0] || !kept[1]) return `after a reload: ${kept}`;
});

// axe-core's rules, light and dark, with a program on the screen.
for (const scheme of ["light", "dark"]) {
  await check(`accessibility rules, ${scheme}: no serious or critical violation`, async (page) => {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await open(page, undefined, `${url}#typeviews`);
    await atPrompt(page, "Enter a char :");
    await page.addScriptTag({ path: axeScript });
    const violations = await page.evaluate(async () =>
      (await axe.run(document, { runOnly: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] }))
        .violations.filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join("; ")})`));
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const dark = /rgb\((\d+)/.exec(background)?.[1] < 128;
    if (dark !== (scheme === "dark")) return `a ${scheme} preference gave the background ${background}`;
    if (violations.length) return violations.join(", ");
  });
}

async function grantClipboard(page) {
  await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
    ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await page.bringToFront();
}

for (const modifiers of [["Control"], ["Control", "Shift"]]) {
  await check(`a selection copied with ${modifiers.join("+")}+C, the program running on`, async (page) => {
    await open(page);
    await grantClipboard(page);
    await start(page, "typeviews");
    await atPrompt(page, "Enter a char :");
    await page.evaluate(() => navigator.clipboard.writeText("nothing yet"));
    await page.evaluate(() => cardsPage.widget.selectAll());
    await press(page, "KeyC", modifiers);
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== "nothing yet",
                               { timeout: patience });
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const state = await runState(page);
    if (!copied.includes("Enter a char :")) return `copied "${copied}"`;
    if (state.ended || state.taken !== 0 || state.queued !== 0) return `the program had a key: ${JSON.stringify(state)}`;
  });
}

for (const modifiers of [["Control", "Shift"], ["Control"]]) {
  await check(`a paste with ${modifiers.join("+")}+V into unpackchars's line`, async (page) => {
    await open(page);
    await grantClipboard(page);
    await start(page, "unpackchars");
    await atPrompt(page, "integer:");
    await page.evaluate(() => navigator.clipboard.writeText("16706"));
    await press(page, "KeyV", modifiers);
    await waitForText(page, "integer: 16706");
    await press(page, "Enter");
    await waitForText(page, "(Dec: 66)");
  });
}

await check("a slow link: a click before the page is ready, the terminal's box kept", async (page) => {
  await uncached(page, true);
  page.goto(url).catch(() => {});
  await page.waitForSelector("button[data-program=packchars]", { timeout: 10 * patience });
  const before = await page.evaluate(() => ({
    ready: window.cardsPage !== undefined, status: document.getElementById("status").textContent,
    box: JSON.stringify(document.getElementById("screen").getBoundingClientRect()) }));
  if (before.ready) return "the page was ready before its first click: nothing was checked";
  if (!/^Loading/.test(before.status)) return `the status while loading: ${before.status}`;
  await page.click("button[data-program=packchars]");
  await page.waitForFunction(() => window.cardsPage !== undefined, { timeout: 20 * patience });
  await atPrompt(page, "1. character");
  const box = await page.evaluate(() => JSON.stringify(document.getElementById("screen").getBoundingClientRect()));
  if (box !== before.box) return `the terminal's box moved: ${before.box} then ${box}`;
});

await check("offline once loaded: each program starts", async (page) => {
  await open(page);
  await page.setOfflineMode(true);
  for (const [program, prompt] of [["dealhand", "ESC to exit"], ["packchars", "1. character"],
                                   ["unpackchars", "integer:"], ["typeviews", "Enter a char :"]]) {
    await start(page, program);
    await atPrompt(page, prompt);
  }
  await page.keyboard.type("A");
  await press(page, "Enter");
  await waitForText(page, "Enter a short integer :");
});

await check("opened as a file: the page works", async (page) => {
  await open(page, undefined, `${pathToFileURL(`${pageFolder}/index.html`)}#packchars`);
  await atPrompt(page, "1. character");
  await page.keyboard.type("AB");
  await waitForText(page, "(Dec: 16706)");
});

await check("#unpackchars opens the page with unpackchars running", async (page) => {
  await open(page, undefined, `${url}#unpackchars`);
  await atPrompt(page, "integer:");
  await start(page, "typeviews");
  const address = await page.evaluate(() => location.hash);
  if (address !== "#typeviews") return `the address after typeviews: ${address}`;
});

// Every way a program ends, and the page's own pages: nothing in the
// console (check() fails on what is there).
await check("every end of every program, the console clear", async (page) => {
  await open(page);
  const ends = [["dealhand", "ESC to exit", [["Escape"]]], ["packchars", "1. character", [["KeyA"], ["KeyB"]]],
                ["unpackchars", "integer:", [["Digit1"], ["Enter"]]], ["unpackchars", "integer:", [["KeyD", ["Control"]]]],
                ["typeviews", "Enter a char :", [["KeyC", ["Control"]]]],
                ["typeviews", "Enter a char :", [["KeyZ", ["Control"]], ["Enter"]]]];
  for (const [program, prompt, keys] of ends) {
    await start(page, program);
    await atPrompt(page, prompt);
    for (const [key, modifiers] of keys) await press(page, key, modifiers || []);
    await endStatus(page);
  }
  await start(page, "dealhand");
  await atPrompt(page, "ESC to exit");
  await start(page, "packchars");  // dealhand left for another
  await atPrompt(page, "1. character");
});

await check("the rules and the licence as pages of the page", async (page) => {
  const wrong = [];
  for (const [link, wanted] of [["docs/programs.html", "The four programs"], ["LICENSE.txt", "MIT"],
                                ["readme.html", "Cards and bits"]]) {
    const response = await page.goto(new URL(link, url).href);
    const type = response.headers()["content-type"] || "";
    const text = await page.evaluate(() => document.body.innerText);
    if (response.status() !== 200 || !/^text\//.test(type) || !text.includes(wanted))
      wrong.push(`${link}: ${response.status()} ${type}`);
  }
  await page.goto(new URL("docs/programs.html", url).href);
  const links = await page.$$eval("a[href]", (as) => as.map((a) => a.href.replace(/#.*/, "")));
  for (const link of new Set(links.filter((l) => l.startsWith(new URL(url).origin)))) {
    const response = await page.goto(link);
    if (response.status() !== 200) wrong.push(`${link}: ${response.status()}`);
  }
  if (!links.some((l) => l.endsWith("source/dealhand.html"))) wrong.push("no link to dealhand's source");
  return wrong.join(", ");
});

await browser.close();
