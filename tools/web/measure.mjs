// The page's figures, in headless Chromium, each timed by the page's own
// clock where it can be, so the driver's round trips count for nothing:
//   load MS          the page's load event from a local server, a fresh profile
//   bytes N          what the load took from the network, headers and all
//   slow-ready MS    the page ready to run a program on Chromium's Slow 3G
//   first-screen MS  dealhand's first screen after its button
//   first-cycles MS  the three below, the first time
//   esc MS           from ESC's key event to dealhand's end
//   program MS       a paste of 1,000 keys until dealhand has dealt them all
//   parse MS         from there until the widget has read the last screen
//   frame MS         from there until the next frame is drawn
//   cycles MS        the three together
//   node measure.mjs URL   (with WEB_DRIVER as for check.mjs)
import { browser, patience, uncached, waitForText } from "./browser.mjs";

const [url] = process.argv.slice(2);

// The bytes the page's load takes from the network.
async function loaded(page) {
  let bytes = 0;
  (await uncached(page)).on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  const began = Date.now();
  await page.goto(url, { waitUntil: "load" });
  return { ms: Date.now() - began, bytes };
}

async function slowReady() {
  const page = await browser.newPage();
  await uncached(page, true);
  const began = Date.now();
  await page.goto(url, { waitUntil: "domcontentloaded", timeout: 10 * patience });
  await page.waitForFunction(() => window.cardsPage !== undefined, { timeout: 10 * patience });
  const ms = Date.now() - began;
  await page.close();
  return ms;
}

const waiting = () => cardsPage.current().wake !== null;

const page = await browser.newPage();
const { ms, bytes } = await loaded(page);
console.log(`load ${ms}`);
console.log(`bytes ${bytes}`);

let began = Date.now();
await page.click("button[data-program=dealhand]");
await waitForText(page, "ESC to exit");
console.log(`first-screen ${Date.now() - began}`);
await page.waitForFunction(waiting, { timeout: patience, polling: 5 });

// A thousand deal cycles: the paste's time, the moment the program waits
// again with every key taken, the widget's call once it has read what the
// program wrote, and the frame after it.
const thousandCycles = () => page.evaluate(() => new Promise((resolve) => {
  const run = cardsPage.current();
  const last = run.taken + 1000;
  const byteWithin = run.byteWithin.bind(run);
  let pasted = 0, dealt = null;
  run.byteWithin = (ms) => {
    if (dealt === null && run.taken === last && run.head === run.typedBytes.length) {
      dealt = performance.now();
      run.flush(() => {
        const parsed = performance.now();
        requestAnimationFrame(() => resolve({ program: dealt - pasted, parse: parsed - dealt,
                                              frame: performance.now() - parsed }));
      });
    }
    return byteWithin(ms);
  };
  const data = new DataTransfer();
  data.setData("text/plain", " ".repeat(1000));
  pasted = performance.now();
  document.querySelector("#screen textarea")
    .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
}));
// Twice: the first run's figures are those of code the browser has not
// yet compiled in full, the second's those of every run after.
const first = await thousandCycles();
await page.waitForFunction(waiting, { timeout: patience, polling: 5 });
const cycles = await thousandCycles();
console.log(`first-cycles ${(first.program + first.parse + first.frame).toFixed(1)}`);
for (const part of ["program", "parse", "frame"]) console.log(`${part} ${cycles[part].toFixed(1)}`);
console.log(`cycles ${(cycles.program + cycles.parse + cycles.frame).toFixed(1)}`);

// ESC, from its key event to the program's end.
await page.waitForFunction(waiting, { timeout: patience, polling: 5 });
await page.evaluate(() => {
  addEventListener("keydown", () => { window.pressed = performance.now(); }, { capture: true });
});
await page.keyboard.press("Escape");
await page.waitForFunction(() => cardsPage.current().ended, { timeout: patience });
console.log(`esc ${(await page.evaluate(() => cardsPage.current().endedAt - pressed)).toFixed(1)}`);
await page.close();

console.log(`slow-ready ${await slowReady()}`);
await browser.close();
