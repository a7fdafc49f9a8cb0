// What the page's check and its measure share: Chromium as the checks
// run it, and the widget's screen.
import { createRequire } from "node:module";

export const patience = 20000;  // for what takes milliseconds on an idle machine

// The browser driver, installed in the folder WEB_DRIVER.
const puppeteer = createRequire(`${process.env.WEB_DRIVER}/`)("puppeteer-core");

// Chromium's home, caches and settings in its profile's folder too, so
// nothing of the user's is touched.
const profile = process.env.CHROMIUM_PROFILE;
export const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  env: { ...process.env, HOME: `${profile}/home`, XDG_CACHE_HOME: `${profile}/cache`,
         XDG_CONFIG_HOME: `${profile}/config` },
  args: [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync",
    // Chromium's sandbox refuses to start as root.
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  ],
});

// The widget's rows, blanks at their ends left out, blank rows at the end
// too.
export function screen(page) {
  return page.evaluate(() => {
    const buffer = cardsPage.widget.buffer.active;
    const rows = [];
    for (let i = 0; i < buffer.length; ++i) rows.push(buffer.getLine(i).translateToString(true));
    while (rows.length && rows[rows.length - 1] === "") rows.pop();
    return rows.join("\n");
  });
}

export async function waitForText(page, text) {
  try {
    await page.waitForFunction((wanted) => {
      const buffer = cardsPage.widget.buffer.active;
      for (let i = 0; i < buffer.length; ++i)
        if (buffer.getLine(i).translateToString(true).includes(wanted)) return true;
      return false;
    }, { timeout: patience, polling: 20 }, text);
  } catch {
    throw new Error(`no "${text}" on the screen:\n${await screen(page)}`);
  }
}

// A page that fetches everything afresh, over Chromium's Slow 3G when
// `slow`; the session, to be told more.
export async function uncached(page, slow = false) {
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (slow) {
    await session.send("Network.emulateNetworkConditions", {
      offline: false, latency: 400 * 3.75, downloadThroughput: 500 * 1000 / 8 * 0.8,
      uploadThroughput: 500 * 1000 / 8 * 0.8 });
  }
  return session;
}

// Text pasted into the widget, as a paste from the clipboard comes.
export function paste(page, text) {
  return page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    document.querySelector("#screen textarea")
      .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
  }, text);
}

