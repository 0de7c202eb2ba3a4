// The browser build's bench (run by hand, never in the suite): per page shape, RUNS fresh visits
// (default 5) that each time the navigation to the first drawn frame and then play a busy run by
// touch for SECONDS (default 20: throws every 160 ms, through stage clears, the continue offer
// and game overs), timing every display frame of the game (JS and wasm). Prints p50/p99/max per
// visit and min/median/max over the visits, then the download, raw and gzip -9.
//   scripts/web.sh && node bench/web/web_bench.mjs [RUNS] [SECONDS]
// TS_WEB_BUILD names another build folder.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import * as t from "../../web/test/support/browser.mjs";

const runs = Number(process.argv[2] || 5);
const seconds = Number(process.argv[3] || 20);

const SHAPES = [
  { name: "phone 390x844 @3x, touch", viewport: t.PHONE, deviceScaleFactor: 3, touch: true },
  { name: "desktop 1280x800 @1x", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
];

const pct = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
const fmt = (x) => x.toFixed(2).padStart(7);
const spread = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return `${fmt(s[0])} /${fmt(s[Math.floor(s.length / 2)])} /${fmt(s[s.length - 1])}`;
};

async function press(page, shape, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  if (shape.touch) await page.touchscreen.tap(box.x + x * box.width, box.y + y * box.height);
  else await page.mouse.click(box.x + x * box.width, box.y + y * box.height);
}

async function visit(env, shape) {
  const context = await env.browser.newContext({
    viewport: shape.viewport,
    deviceScaleFactor: shape.deviceScaleFactor,
    hasTouch: !!shape.touch,
    isMobile: !!shape.touch,
  });
  const page = await context.newPage();
  await t.openGame(page, env.url, "seed=7");
  const first = (await page.evaluate(() => window.tsProbe.frames())).firstFrameMs;
  await page.waitForTimeout(1000);
  let at = await t.waitFor(page, "Play");
  await press(page, shape, at.x, at.y);
  await t.until(page, (s) => s.scene === "GameScene", "the run");
  await page.evaluate(() => window.tsProbe.frames());
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const s = await t.state(page);
    let target = null;
    if (s.gameOver) {
      for (const name of ["NoThanks", "Restart"]) {
        const o = await page.evaluate((n) => window.tsProbe.object(n), name);
        if (o.x !== undefined) {
          target = o;
          break;
        }
      }
    }
    if (target) await press(page, shape, target.x, target.y);
    else await press(page, shape, 0.5, 0.62);
    await page.waitForTimeout(160);
  }
  const frames = (await page.evaluate(() => window.tsProbe.frames())).frames.sort((a, b) => a - b);
  await context.close();
  return { first, count: frames.length, p50: pct(frames, 50), p99: pct(frames, 99),
           max: frames[frames.length - 1] };
}

const env = await t.launch();
try {
  for (const shape of SHAPES) {
    console.log(`\n${shape.name}: ${runs} visits, ${seconds} s of play each`);
    console.log("visit   first frame ms   frames    p50 ms    p99 ms    max ms");
    const all = [];
    for (let i = 0; i < runs; ++i) {
      const r = await visit(env, shape);
      all.push(r);
      console.log(`${String(i + 1).padStart(5)}   ${fmt(r.first)}        ${String(r.count).padStart(6)}  ` +
                  `${fmt(r.p50)}   ${fmt(r.p99)}   ${fmt(r.max)}`);
    }
    console.log("min / median / max over the visits:");
    for (const k of ["first", "p50", "p99", "max"]) console.log(`  ${k.padEnd(6)} ${spread(all.map((r) => r[k]))} ms`);
  }
} finally {
  await env.close();
}

const dir = t.buildDir();
let raw = 0;
let gz = 0;
console.log("\ndownload (the service worker's list)           raw bytes   gzip -9 bytes");
for (const name of readdirSync(dir).filter((f) => statSync(join(dir, f)).isFile() &&
       /\.(html|js|wasm|data|png|webmanifest)$/.test(f)).sort()) {
  const bytes = readFileSync(join(dir, name));
  const z = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += z;
  console.log(`  ${name.padEnd(44)} ${String(bytes.length).padStart(9)}   ${String(z).padStart(9)}`);
}
console.log(`  ${"total".padEnd(44)} ${String(raw).padStart(9)}   ${String(gz).padStart(9)}`);
