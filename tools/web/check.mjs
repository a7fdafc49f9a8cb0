// The page in headless Chromium, as a user meets it: each program chosen
// by its button and driven by keyboard presses (a paste by a paste
// event), its screen read from the terminal widget. Prints one line per
// check, "web-check NAME: ok" or "web-check NAME: failed: WHY", then
// "web-check: every check ran".
//   node check.mjs URL SCREENSHOT-FOLDER PROGRAMS-PAGE KEY-TABLE
// with the browser driver installed in the folder WEB_DRIVER.
import { readFileSync } from "node:fs";
import { browser, paste, patience, screen, waitForText } from "./browser.mjs";

const [url, shots, programsPage, keyTablePath] = process.argv.slice(2);

function report(name, problem) {
  console.log(problem ? `web-check ${name}: failed: ${problem}` : `web-check ${name}: ok`);
}

async function check(name, body) {
  let page;
  try {
    page = await browser.newPage();
    await page.setViewport({ width: 920, height: 900 });
    const problem = await body(page);
    report(name, problem || "");
  } catch (error) {
    report(name, String(error.message || error).split("\n")[0]);
  } finally {
    if (page) await page.close();
  }
}

// The page, its clock at `clockMs` when given.
async function open(page, clockMs) {
  if (clockMs !== undefined)
    await page.evaluateOnNewDocument((ms) => { Date.now = () => ms; }, clockMs);
  await page.goto(url);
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
  console.log(`web-check: a key after the paste was answered in ${answered} ms`);
  if (answered > 10000) return `a key after the paste took ${answered} ms`;
});

await browser.close();
console.log("web-check: every check ran");
