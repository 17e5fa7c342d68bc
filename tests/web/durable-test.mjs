// What a phone player does to the browser build that could lose or split their game, played in
// Debian's headless Chromium at a phone's size (412x915, pixel ratio 2.625, touch):
//   node tests/web/durable-test.mjs [BUILD_DIR] [SHOT_DIR]     (tests/web/run.sh installs the driver)
// - buy and plant, then reload the moment the plant shows: it is there (ten times), also after
//   the site's data was cleared under the open game; the same with the page closed at once and
//   the browser reopened on the same profile;
// - a newer copy of the files that is cut short or not ours gives way to the other, with the
//   notice a damaged save gets;
// - a second tab of the game shows "Verdant is open in another tab" and writes nothing; its
//   "Play here" moves the game over (with the plant just planted), and the first tab stops;
// - the page hidden for an hour (the page's monotonic clock moved on, not waited for): no
//   animation frames while hidden, and on return the Idle Reward dialog pays the hour at the
//   Scarecrow's rate; a short hide pays nothing;
// - without WebGL at a pixel ratio of 2.625 the game fills the page and a tap on Shop opens it.
// It reports the time from a tap on Shop to the shop's first label on the screen, and the page's CPU
// while the garden is left alone, into BUILD_DIR/durable-report.json. Exit code 0 when every
// check passed.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '../../scripts/web/serve.mjs'));
const modules = process.env.VERDANT_NODE_MODULES;
if (!modules) {
  console.error('durable-test: VERDANT_NODE_MODULES is not set (run tests/web/run.sh)');
  process.exit(2);
}
const { chromium } = createRequire(path.join(modules, 'x.js'))('playwright-core');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shotDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const RELOADS = 10;
const CLOSES = 3;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
// Before the page's own scripts: the page's monotonic clock can be moved on (an hour away
// without waiting an hour), and animation frames are counted.
const PAGE_SETUP = () => {
  const real = performance.now.bind(performance);
  window.verdantSkewMs = 0;
  performance.now = () => real() + window.verdantSkewMs;
  window.verdantAnimationFrames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => {
    window.verdantAnimationFrames++;
    return raf(f);
  };
  // The page going to the background (another app, another tab) and coming back.
  window.verdantSetHidden = (hidden) => {
    if (hidden) Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    else delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  };
};

const { server, url } = await startServer(buildDir, 0);
const report = {};
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-durable-'));
let context = null;
const browsers = [];
const problems = [];

async function launch(extraArgs = []) {
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot, args: ARGS.concat(extraArgs), ...PHONE,
  });
  await ctx.addInitScript(PAGE_SETUP);
  return ctx;
}

function watch(page) {
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    // The page of the site that is not the game (to clear its data from) is meant to be missing.
    if (m.type() === 'error' && !/no-such-page$/.test(page.url())) problems.push(m.text());
  });
  return page;
}

const probe = (page, p) => page.evaluate((p) => Module.verdantProbe(p), p);
const idle = (page) => page.evaluate(() => JSON.parse(Module.ccall('verdant_idle_probe', 'string', [], [])));
async function started(page) {
  await page.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
    null, { timeout: 90000 });
}
async function open(page) {
  await page.goto(url);
  await started(page);
}
async function tap(page, p, waitMs = 650) {
  const at = await probe(page, p);
  if (!at.found) throw new Error(`${p} is not on the screen`);
  await page.touchscreen.tap(at.x, at.y);
  if (waitMs) await page.waitForTimeout(waitMs);  // the panels slide for 0.35 s
  return at;
}
// A new player's game: both of the page's copies gone (cleared from a page of the same site
// that is not the game).
async function newGame(page) {
  await page.goto(url + 'no-such-page');
  await page.evaluate(() => new Promise((resolve) => {
    localStorage.clear();
    const r = indexedDB.deleteDatabase('/verdant');
    r.onsuccess = r.onerror = r.onblocked = () => resolve();
  }));
  await open(page);
}
// Buys the first plant and plants it in the first plot, each tap once the game shows what it
// taps (the panels slide in game time, which a busy machine slows down), then waits only until
// the plot shows the plant.
async function buyAndPlant(page) {
  const settled = (p) => page.waitForFunction((p) => {
    const at = Module.verdantProbe(p);
    const was = window.verdantLastAt || {};
    window.verdantLastAt = at;
    return at.found && at.x - at.w / 2 >= 0 && at.x + at.w / 2 <= innerWidth && at.x === was.x && at.y === was.y;
  }, p, { timeout: 15000, polling: 100 });
  await tap(page, 'Footer/Left', 0);
  await settled('Row/Buy/BuyButton');
  await tap(page, 'Row/Buy/BuyButton', 0);
  await page.waitForFunction(() => Module.verdantProbe('Cloudland/PlantSlot').sprite === 'garden/plotmark',
    null, { timeout: 15000 });
  await tap(page, 'Cloudland/PlantSlot', 0);
  await page.waitForFunction(() => /^plant\//.test(Module.verdantProbe('Cloudland/PlantSlot').sprite || ''),
    null, { timeout: 15000 });
  return page.evaluate(() => ({
    plant: Module.verdantProbe('Cloudland/PlantSlot').sprite, gold: Module.verdantProbe('TopBar/Gold').text }));
}
const garden = (page) => page.evaluate(() => ({
  plant: Module.verdantProbe('Cloudland/PlantSlot').sprite, gold: Module.verdantProbe('TopBar/Gold').text }));

// An amount as the game shows it ("1.65K", "990", "12.3M") back to a number.
function amount(text) {
  const m = /^\+?(-?[\d,]+(?:\.\d+)?)(K|M|B|Tri|Qua|Qui)?$/.exec(String(text || '').trim());
  if (!m) return NaN;
  const scale = { K: 1e3, M: 1e6, B: 1e9, Tri: 1e12, Qua: 1e15, Qui: 1e18 }[m[2]] || 1;
  return Number(m[1].replace(/,/g, '')) * scale;
}

// From a tap on the Shop button to the first animation frame in which the shop's first Buy
// button has come onto the screen, in ms of the page's clock, and whether the shop came in.
async function tapToLabel(page) {
  const shop = await probe(page, 'Footer/Left');
  const before = await probe(page, 'Row/Buy/BuyButton');
  await page.evaluate(() => {
    window.verdantTap = { down: -1, shown: -1 };
    document.addEventListener('touchstart', () => {
      if (window.verdantTap.down < 0) window.verdantTap.down = performance.now();
    }, { capture: true, once: true });
    const poll = () => {
      const b = Module.verdantProbe('Row/Buy/BuyButton');
      if (window.verdantTap.down >= 0 && b.found && b.x + b.w / 2 > 0) {
        window.verdantTap.shown = performance.now();
        return;
      }
      requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  });
  await page.touchscreen.tap(shop.x, shop.y);
  await page.waitForTimeout(900);
  const t = await page.evaluate(() => window.verdantTap);
  const after = await probe(page, 'Row/Buy/BuyButton');
  const back = await probe(page, 'LeftPanel/Back');
  if (back.found) {
    await page.touchscreen.tap(back.x, back.y);
    await page.waitForTimeout(700);
  }
  return { ms: t.shown >= 0 && t.down >= 0 ? t.shown - t.down : NaN,
    opened: before.found && after.found && before.x < 0 && after.x > 0 && after.x < PHONE.viewport.width };
}

// The page's main-thread time (scripts, layout, painting) per second while nobody touches it.
async function idleCpu(page, seconds = 6) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(6000);  // the game's idle mode starts 5 s after the last input
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const a = await metric();
  const framesBefore = await page.evaluate(() => ({ f: Module.verdantPage.frames, p: Module.verdantPage.presented }));
  await page.waitForTimeout(seconds * 1000);
  const b = await metric();
  const framesAfter = await page.evaluate(() => ({ f: Module.verdantPage.frames, p: Module.verdantPage.presented }));
  await cdp.detach();
  return { busyShare: (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp),
    drawnPerSecond: (framesAfter.f - framesBefore.f) / seconds,
    presentedPerSecond: Number.isFinite(framesAfter.p) ? (framesAfter.p - framesBefore.p) / seconds : NaN };
}

try {
  context = await launch();
  let page = watch(context.pages()[0] || (await context.newPage()));

  // --- a reload the moment the plant shows -------------------------------------------------------
  let kept = 0;
  for (let i = 0; i < RELOADS; i++) {
    await newGame(page);
    const planted = await buyAndPlant(page);
    await page.reload();
    await started(page);
    const after = await garden(page);
    if (after.plant === planted.plant && amount(after.gold) >= amount(planted.gold)) kept++;
    else console.log(`     reload ${i + 1}: planted ${planted.plant} with ${planted.gold} gold, found ${after.plant} with ${after.gold}`);
  }
  check(kept === RELOADS, `a reload at once after planting keeps the plant and the gold (${kept} of ${RELOADS})`);

  // --- the site's data cleared with the game open: the next save still lands -----------------------
  {
    await newGame(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'all' });
    await cdp.detach();
    const planted = await buyAndPlant(page);
    await page.reload();
    await started(page);
    const after = await garden(page);
    check(after.plant === planted.plant,
      `with the site's data cleared under the open game, planting and reloading keeps the plant (${after.plant})`);
  }

  // --- a copy that does not hold together is passed over for the other one -------------------------
  // Both copies hold the planted game; then, with the game's page gone, the localStorage copy is
  // damaged while claiming to be the newer one.
  const damages = [
    { name: 'cut short (a file that does not match its list)', notice: 'The save could not be read: the previous save was restored',
      damage: () => {
        const list = JSON.parse(localStorage.getItem('verdant:copies'));
        list.count += 100;
        localStorage.setItem('verdant:copies', JSON.stringify(list));
        localStorage.setItem('verdant:file:gamedata.dat', btoa('not the game'));
      } },
    { name: 'not ours (a list of another kind)', notice: 'The save could not be read: the previous save was restored',
      damage: () => localStorage.setItem('verdant:copies', '{"count": 1e9, "files": 7}') },
  ];
  for (const d of damages) {
    await newGame(page);
    const planted = await buyAndPlant(page);
    const syncs = await page.evaluate(() => Module.verdantPage.syncs);
    await page.evaluate(() => window.verdantSetHidden(true));
    await page.waitForFunction((n) => Module.verdantPage.syncs > n, syncs, { timeout: 10000 });
    await page.goto(url + 'no-such-page');
    await page.evaluate(d.damage);
    await open(page);
    await page.waitForTimeout(500);
    const after = await garden(page);
    const notice = (await probe(page, 'Notice/Text')).text;
    check(after.plant === planted.plant && notice === d.notice,
      `a newer localStorage copy ${d.name} gives way to IndexedDB's (${after.plant}; "${notice}")`);
  }

  // --- the page closed at once, the browser reopened on the same profile -------------------------
  kept = 0;
  for (let i = 0; i < CLOSES; i++) {
    await newGame(page);
    const planted = await buyAndPlant(page);
    await page.close();
    await context.close();
    context = await launch();
    page = watch(context.pages()[0] || (await context.newPage()));
    await open(page);
    const after = await garden(page);
    if (after.plant === planted.plant && amount(after.gold) >= amount(planted.gold)) kept++;
    else console.log(`     close ${i + 1}: planted ${planted.plant} with ${planted.gold} gold, found ${after.plant} with ${after.gold}`);
  }
  check(kept === CLOSES, `closing the page at once and reopening the browser keeps the plant (${kept} of ${CLOSES})`);

  // --- two tabs ------------------------------------------------------------------------------------
  await newGame(page);
  const second = watch(await context.newPage());
  await second.goto(url);
  await second.waitForSelector('#play-here', { state: 'visible', timeout: 30000 });
  const countOf = () => page.evaluate(() => Module.verdantFiles.count);
  const listed = (p) => p.evaluate(() => JSON.parse(localStorage.getItem('verdant:copies') || '{"count":-1}').count);
  const noticeText = await second.locator('#elsewhere').innerText();
  check(/Verdant is open in another tab/.test(noticeText), `a second tab shows the notice ("${noticeText.split('\n')[0]}")`);
  if (shotDir) {
    fs.mkdirSync(shotDir, { recursive: true });
    await second.screenshot({ path: path.join(shotDir, 'two-tabs-notice.png') });
  }
  // The player goes back to the first tab, which plays on and saves; the second one never
  // started the game, nor wrote.
  await page.bringToFront();
  const planted = await buyAndPlant(page);
  const listedWhilePlaying = await listed(second);
  await second.waitForTimeout(1000);
  const secondState = await second.evaluate(() => ({ ran: !!Module.calledRun, count: Module.verdantFiles.count,
    frames: Module.verdantPage.frames }));
  check(!secondState.ran && secondState.count === 0 && secondState.frames === 0 &&
    (await listed(second)) === listedWhilePlaying && listedWhilePlaying === (await countOf()),
  `the waiting tab neither plays nor writes (the saves stay the first tab's, count ${listedWhilePlaying})`);
  // "Play here" moves the game over, with the plant planted the moment before.
  await second.bringToFront();
  await second.click('#play-here');
  await started(second);
  const moved = await garden(second);
  check(moved.plant === planted.plant, `"Play here" brings the game over (${moved.plant}, planted ${planted.plant})`);
  await page.waitForSelector('#play-here', { state: 'visible', timeout: 10000 });
  const stoppedAt = await page.evaluate(() => ({ count: Module.verdantFiles.count, frames: Module.verdantPage.frames,
    writable: Module.verdantFiles.writable }));
  const listedAtHandOver = await listed(second);
  // The first tab is hidden and shown (which saves a playing tab) and waits a while: nothing.
  await page.evaluate(() => {
    window.verdantSetHidden(true);
    window.verdantSetHidden(false);
  });
  await page.waitForTimeout(1000);
  const stoppedLater = await page.evaluate(() => ({ count: Module.verdantFiles.count, frames: Module.verdantPage.frames }));
  // The saves are the second tab's own: the last write counted is one it made.
  const listedLater = await listed(second);
  const secondCount = await second.evaluate(() => Module.verdantFiles.count);
  check(!stoppedAt.writable && stoppedLater.count === stoppedAt.count && stoppedLater.frames === stoppedAt.frames &&
    listedLater === secondCount && listedAtHandOver <= secondCount,
  `the first tab shows the notice and stops playing and writing (its writes ${stoppedAt.count} then ` +
    `${stoppedLater.count}, frames ${stoppedAt.frames} then ${stoppedLater.frames}; the saves' count ` +
    `${listedLater}, the second tab's ${secondCount})`);
  await page.close();
  page = second;

  // --- hidden for an hour --------------------------------------------------------------------------
  await page.waitForFunction(() => JSON.parse(Module.ccall('verdant_idle_probe', 'string', [], [])).base > 0,
    null, { timeout: 15000 });
  const hide = (ms) => page.evaluate(async (ms) => {
    window.verdantSetHidden(true);
    const frames = { drawn: Module.verdantPage.frames, raf: window.verdantAnimationFrames };
    window.verdantSkewMs += ms;
    await new Promise((r) => setTimeout(r, 600));
    const hidden = { drawn: Module.verdantPage.frames - frames.drawn, raf: window.verdantAnimationFrames - frames.raf };
    window.verdantSetHidden(false);
    return hidden;
  }, ms);
  // A short hide pays nothing.
  await hide(3000);
  await page.waitForTimeout(800);
  check(!(await idle(page)).dialog, 'a hide of three seconds pays nothing');
  const rate = (await idle(page)).rate;
  const goldBefore = amount((await probe(page, 'TopBar/Gold')).text);
  const whileHidden = await hide(3600 * 1000);
  check(whileHidden.drawn === 0 && whileHidden.raf <= 1,
    `no frames while hidden (${whileHidden.drawn} drawn, ${whileHidden.raf} animation frames asked for)`);
  await page.waitForTimeout(800);
  const title = (await probe(page, 'Dialog/Panel/Title')).text;
  const body = (await probe(page, 'Dialog/Panel/Content')).text || '';
  const offered = amount(body.replace(/<sprite=\d+>/g, '').trim());
  const hour = 3600 * rate;
  check((await idle(page)).dialog && title === 'Idle Reward' && rate > 0 && Math.abs(offered - hour) <= hour * 0.005,
    `back after an hour the Idle Reward dialog pays the hour at the Scarecrow's ${rate} a second ("${body}", ${hour})`);
  if (shotDir) await page.screenshot({ path: path.join(shotDir, 'idle-reward-after-hide.png') });
  await tap(page, 'Dialog/Panel/OK', 800);
  const goldAfter = amount((await probe(page, 'TopBar/Gold')).text);
  check(goldAfter - goldBefore >= hour * 0.99 && goldAfter - goldBefore <= hour * 1.01 + 100,
    `OK pays it (gold ${goldBefore} to ${goldAfter})`);

  // --- Back (Escape) twice saves and stays; a save neither copy takes is told ----------------------
  const notice = async () => (await probe(page, 'Notice/Text')).text;
  const backTwice = async () => {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1500);
  };
  const framesBeforeBack = await page.evaluate(() => Module.verdantPage.frames);
  const savesBeforeBack = await page.evaluate(() => Module.verdantFiles.count);
  await backTwice();
  const afterBack = await page.evaluate(() => ({ frames: Module.verdantPage.frames, count: Module.verdantFiles.count,
    message: getComputedStyle(document.getElementById('message')).display }));
  const saidSaved = await notice();
  check(afterBack.count > savesBeforeBack && afterBack.frames > framesBeforeBack && afterBack.message === 'none' &&
    saidSaved === 'Your progress is saved', `Back twice saves and the game plays on ("${saidSaved}")`);
  // Storage that takes nothing (both of the page's stores refuse every write).
  await page.evaluate(() => {
    window.verdantKeptSetItem = Storage.prototype.setItem;
    window.verdantKeptTransaction = IDBDatabase.prototype.transaction;
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    IDBDatabase.prototype.transaction = () => { throw new DOMException('gone', 'InvalidStateError'); };
  });
  await backTwice();
  const saidFailed = await notice();
  check(saidFailed === 'Your progress could not be saved', `a save that neither store takes is told ("${saidFailed}")`);
  await page.evaluate(() => {
    Storage.prototype.setItem = window.verdantKeptSetItem;
    IDBDatabase.prototype.transaction = window.verdantKeptTransaction;
  });

  // --- figures at 412x915, pixel ratio 2.625 ---------------------------------------------------------
  const webglTap = await tapToLabel(page);
  report.tapToLabelMs = { webgl: webglTap.ms };
  report.idle = { webgl: await idleCpu(page) };
  check(problems.length === 0, `no script errors${problems.length ? ': ' + problems.join(' | ') : ''}`);
  await context.close();
  context = null;

  // --- without WebGL -----------------------------------------------------------------------------------
  const soft = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot,
    args: ARGS.concat(['--disable-webgl', '--disable-3d-apis']) });
  browsers.push(soft);
  const softContext = await soft.newContext(PHONE);
  const sp = watch(await softContext.newPage());
  await open(sp);
  await sp.waitForTimeout(1000);
  const canvas = await sp.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: r.width, h: r.height, gl: !!document.createElement('canvas').getContext('webgl') };
  });
  const bar = await probe(sp, 'HUD/TopBar');
  const foot = await probe(sp, 'HUD/Footer');
  check(!canvas.gl && Math.abs(canvas.w - PHONE.viewport.width) < 1 && Math.abs(canvas.h - PHONE.viewport.height) < 1 &&
    bar.found && foot.found && bar.y < 120 && foot.y > PHONE.viewport.height - 150,
  `without WebGL the game fills the page (top bar at ${bar.y?.toFixed(0)}, footer at ${foot.y?.toFixed(0)} of ${PHONE.viewport.height} px)`);
  const softTap = await tapToLabel(sp);
  check(softTap.opened, 'without WebGL at a pixel ratio of 2.625, a tap on Shop opens the shop');
  report.tapToLabelMs.software = softTap.ms;
  report.idle.software = await idleCpu(sp);
  if (shotDir) await sp.screenshot({ path: path.join(shotDir, 'software-2.625.png') });
  check(problems.length === 0, `no script errors at the end${problems.length ? ': ' + problems.join(' | ') : ''}`);
} catch (e) {
  check(false, `the durable test ran to the end (${e.message})`);
} finally {
  if (context) await context.close();
  for (const b of browsers) await b.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const f = (n) => (Number.isFinite(n) ? n.toFixed(1) : 'n/a');
if (report.tapToLabelMs) {
  console.log(`\ntap on Shop to its first Buy button on the screen, at pixel ratio 2.625: WebGL ${f(report.tapToLabelMs.webgl)} ms, ` +
    `software ${f(report.tapToLabelMs.software)} ms`);
}
for (const [k, v] of Object.entries(report.idle || {})) {
  console.log(`idle page (${k}): main thread busy ${(100 * v.busyShare).toFixed(1)} %, ` +
    `${v.drawnPerSecond.toFixed(1)} frames drawn and ${v.presentedPerSecond.toFixed(1)} presented a second`);
}
fs.writeFileSync(path.join(buildDir, 'durable-report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(failures === 0 ? '\ndurable test passed' : `\ndurable test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
