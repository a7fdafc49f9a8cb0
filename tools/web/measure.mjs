// The page's figures, in headless Chromium: the page's load from a local
// server (its load event, a fresh profile, so nothing cached), dealhand's
// first screen after its button, and a thousand deal cycles (a paste of
// 1,000 keys, each one dealt). Prints "load MS", "first-screen MS" and
// "cycles MS".
//   node measure.mjs URL   (with WEB_DRIVER as for check.mjs)
import { browser, paste, patience, waitForText } from "./browser.mjs";

const [url] = process.argv.slice(2);
const page = await browser.newPage();
let began = Date.now();
await page.goto(url, { waitUntil: "load" });
console.log(`load ${Date.now() - began}`);

began = Date.now();
await page.click("button[data-program=dealhand]");
await waitForText(page, "ESC to exit");
console.log(`first-screen ${Date.now() - began}`);

const waiting = () => cardsPage.current().wake !== null;
await page.waitForFunction(waiting, { timeout: patience, polling: 5 });
const before = await page.evaluate(() => cardsPage.current().taken);
began = Date.now();
await paste(page, " ".repeat(1000));
await page.waitForFunction((n) => cardsPage.current().taken >= n && cardsPage.current().wake,
                           { timeout: 10 * patience, polling: 5 }, before + 1000);
console.log(`cycles ${Date.now() - began}`);
await browser.close();
