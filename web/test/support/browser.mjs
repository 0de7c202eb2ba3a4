// What the browser tests share: the build served on 127.0.0.1, Debian's Chromium through
// Playwright, a phone-shaped context with touch, and the page's probe (?probe=1).
import { existsSync } from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { serve } from "../../serve.mjs";

export const PHONE = { width: 390, height: 844 };

export function buildDir() {
  return resolve(process.env.TS_WEB_BUILD || join(import.meta.dirname, "..", "..", "..", "build-web"));
}

// Chromium from TS_CHROMIUM, else the first on PATH.
export function chromiumPath() {
  if (process.env.TS_CHROMIUM) return process.env.TS_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (set TS_CHROMIUM)");
}

export async function launch() {
  const { server, url } = await serve(buildDir(), 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
    },
  };
}

export function phoneContext(browser) {
  return browser.newContext({
    viewport: PHONE,
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
}

// Records every page error and console error line of a page.
export function watch(page) {
  const problems = [];
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console error: " + m.text());
  });
  return problems;
}

// Opens the game with the probe and waits until it has drawn its home screen.
export async function openGame(page, url, query = "") {
  await page.goto(url + "?probe=1" + (query ? "&" + query : ""));
  await page.waitForFunction(() => window.tsProbe && window.tsProbe.state().scene === "HomeScene",
    null, { timeout: 30000 });
}

export const state = (page) => page.evaluate(() => window.tsProbe.state());

// Taps the object a script path names ("Play", "KnifeShop/3") with a finger, once it has stopped
// moving (panels slide in).
export async function tap(page, path) {
  let at = await waitFor(page, path);
  for (let i = 0; i < 50; ++i) {
    await page.waitForTimeout(120);
    const now = await waitFor(page, path);
    const still = Math.abs(now.x - at.x) < 1e-4 && Math.abs(now.y - at.y) < 1e-4;
    at = now;
    if (still) break;
  }
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + at.x * box.width, box.y + at.y * box.height);
}

// Waits until a tap can reach the object, and says where it is.
export async function waitFor(page, path, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await page.evaluate((p) => window.tsProbe.object(p), path);
    if (at.x !== undefined) return at;
    if (Date.now() > end) throw new Error(`nothing to tap for @${path}: ${at.error}`);
    await page.waitForTimeout(100);
  }
}

// Waits until the probe's state satisfies `check`.
export async function until(page, check, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (check(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

// A throw: a finger on the play area below the log.
export async function throwKnife(page) {
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.62);
}

// Watches a pretend video to its end (its countdown says so), then closes it.
export async function watchVideo(page) {
  await waitFor(page, "Sponsored break/Close");
  await until(page, (s) => s.countdown === "Reward earned", "the video to play to its end", 30000);
  await tap(page, "Sponsored break/Close");
}

// Taps `path` until `done(page)` resolves true (a slow machine may still be fading the screen in
// when the first tap lands); for taps whose repeat does no harm.
export async function tapUntil(page, path, done, what, tries = 4) {
  for (let i = 0; i < tries; ++i) {
    await tap(page, path);
    // Long enough that a loaded machine's first tap is seen before a second one lands.
    const end = Date.now() + 8000;
    while (Date.now() < end) {
      if (await done(page)) return;
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`tapping @${path} never led to ${what}`);
}

// Whether a tap can reach the object now.
export async function reachable(page, path) {
  return (await page.evaluate((p) => window.tsProbe.object(p), path)).x !== undefined;
}
