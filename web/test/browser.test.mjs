// The browser build played as a phone's player would: by touch, in headless Chromium, served from
// 127.0.0.1. One browser profile throughout, so the save data and the service worker carry from
// one test to the next, as they would for one player.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as t from "./support/browser.mjs";

let env;
let context;

before(async () => {
  env = await t.launch();
  context = await t.phoneContext(env.browser);
});

after(async () => {
  await env?.close();
});

// A page of the shared profile, closed when the test ends however it ends (an open page holds
// the one-tab lock).
async function newPage(tc) {
  const page = await context.newPage();
  page.problems = t.watch(page);
  tc.after(() => page.close().catch(() => {}));
  return page;
}

function assertClean(page) {
  assert.deepEqual(page.problems, [], "no page error and no console error line");
}

test("a run plays by touch: Play, throws, knives stuck in the log", async (tc) => {
  const page = await newPage(tc);
  await t.openGame(page, env.url, "seed=1");
  const canvas = await page.locator("#canvas").boundingBox();
  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, dpr: devicePixelRatio };
  });
  assert.equal(size.w, Math.round(canvas.width * size.dpr), "drawn at the device pixel ratio");
  assert.equal(size.h, Math.round(canvas.height * size.dpr));

  await t.tapUntil(page, "Play", async (p) => (await t.state(p)).scene === "GameScene", "the run");
  await t.until(page, (s) => s.scene === "GameScene" && s.stage === 1, "the run to start");
  await page.waitForTimeout(800);
  for (let i = 0; i < 3; ++i) {
    await t.throwKnife(page);
    await page.waitForTimeout(450);
  }
  const s = await t.until(page, (s) => s.stuck >= 1, "a knife stuck in the log");
  assert.ok(s.score >= 1, "each stuck knife scores");
  // The sounds and the music are made by the page's synthesiser worker, not in the game's frames.
  await t.until(page, (s) => s.clipsFromPage >= 3, "the clips from the synthesiser worker", 30000);
  // And pictures made ahead by the page's raster worker.
  assert.ok((await t.state(page)).rastersFromPage > 0, "pictures from the raster worker");
  assertClean(page);
  await page.close();
});

test("a reload keeps the apples, the money and the chosen knife", async (tc) => {
  const page = await newPage(tc);
  await t.openGame(page, env.url);
  await page.waitForTimeout(1000);
  const before = await t.state(page);

  // The gift: a pretend video watched to its end pays apples and money.
  await t.until(page, (s) => s.videoReady, "a video to load", 30000);
  await t.tapUntil(page, "Gift", (p) => t.reachable(p, "Sponsored break/Close"), "a video");
  await t.watchVideo(page);
  const paid = await t.until(page, (s) => s.apples > before.apples && s.money > before.money,
    "the gift to pay");

  // A knife won for a video, then chosen in the shop.
  // The next video is loaded before the shop asks for one (a loaded machine is slow to).
  await t.until(page, (s) => s.videoReady, "the next video to load", 30000);
  await t.tapUntil(page, "Shop", (p) => t.reachable(p, "FreeKnife"), "the knife shop");
  await t.tapUntil(page, "FreeKnife", (p) => t.reachable(p, "ShopWindow/1"), "the video shop");
  await t.tapUntil(page, "ShopWindow/1", (p) => t.reachable(p, "Sponsored break/Close"), "a video");
  await t.watchVideo(page);
  await page.waitForTimeout(1000);
  await t.tap(page, "CloseVideoShop");
  await page.waitForTimeout(600);
  await t.tap(page, "KnifeShop/1");
  const chosen = await t.until(page, (s) => s.knife === 1, "knife 1 to be chosen");

  await page.evaluate(() => window.tsProbe.persisted());
  await page.reload();
  await t.openGame(page, env.url);
  const back = await t.state(page);
  assert.equal(back.apples, chosen.apples);
  assert.equal(back.money, chosen.money);
  assert.equal(back.knife, 1);
  assert.ok(paid.apples > 0);
  assertClean(page);
  await page.close();
});

test("the shop opens and the back button closes it; the e-mail field takes what is typed", async (tc) => {
  const page = await newPage(tc);
  await t.openGame(page, env.url);
  await page.waitForTimeout(1000);
  await t.tapUntil(page, "Shop", (p) => t.reachable(p, "UnlockRandom"), "the knife shop");
  await t.tap(page, "CloseShop");
  await page.waitForTimeout(800);

  // The phone's back button is the game's back key: it closes the shop and stays on the page.
  await t.tapUntil(page, "Shop", (p) => t.reachable(p, "UnlockRandom"), "the knife shop");
  const address = page.url();
  await page.goBack();
  await page.waitForFunction(() => window.tsProbe.object("UnlockRandom").error !== undefined);
  assert.equal(page.url(), address);
  assert.equal((await t.state(page)).scene, "HomeScene");
  await page.waitForTimeout(800);

  await t.tapUntil(page, "Wallet", (p) => t.reachable(p, "CashOut"), "the wallet window");
  await t.tapUntil(page, "CashOut", (p) => t.reachable(p, "CloseCashOut"), "the cash-out form");
  await t.tapUntil(page, "Email", (p) => p.evaluate(() => document.activeElement?.id === "field"),
    "the page's text field");
  await page.waitForFunction(() => document.activeElement?.id === "field");
  await page.keyboard.type("me@mail.com");
  const s = await t.until(page, (s) => s.fields.Email === "me@mail.com", "the typed address");
  assert.equal(s.fields.Email, "me@mail.com");
  assertClean(page);
  await page.close();
});

test("after the first visit the game plays offline", async (tc) => {
  const page = await newPage(tc);
  await t.openGame(page, env.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker has cached every file once it is active.
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    for (const n of names) {
      const c = await caches.open(n);
      if (await c.match("timberstrike.wasm")) return true;
    }
    return false;
  });
  await context.setOffline(true);
  try {
    await page.reload();
    await t.openGame(page, env.url);
    await page.waitForTimeout(800);
    await t.tapUntil(page, "Play", async (p) => (await t.state(p)).scene === "GameScene",
      "the run offline");
    await page.waitForTimeout(800);
    await t.throwKnife(page);
    await t.until(page, (s) => s.stuck >= 1, "a knife stuck offline");
  } finally {
    await context.setOffline(false);
  }
  await page.close();
});

test("a second tab is told the game is open elsewhere, writes nothing, and plays once the first closes", async (tc) => {
  const first = await newPage(tc);
  await t.openGame(first, env.url);
  const second = await newPage(tc);
  await second.goto(env.url + "?probe=1");
  await second.waitForFunction(() =>
    /already open/.test(document.getElementById("message").textContent));
  assert.equal(await second.evaluate(() => typeof window.tsProbe), "undefined",
    "the game never started in the second tab");
  assertClean(first);
  // Once the first tab is gone, the second one plays.
  await first.close();
  await second.waitForFunction(() => window.tsProbe && window.tsProbe.state().scene === "HomeScene",
    null, { timeout: 30000 });
  assertClean(second);
  await second.close();
});
