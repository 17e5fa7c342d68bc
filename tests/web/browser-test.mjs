// The browser build played in Debian's headless Chromium, as a player on a phone would:
//   node tests/web/browser-test.mjs [BUILD_DIR]     (tests/web/run.sh installs the driver)
// It serves the build on 127.0.0.1, opens the page at a phone's size, taps the shop button, buys
// the first plant and plants it, lets the page go to the background (which saves), reloads and
// checks that the plant and the gold came back. It takes screenshots at a phone's and a
// desktop's size and checks they show the garden, not one flat colour; in the desktop-sized
// window (and in one at twice the pixel density, clicked with a mouse) the canvas fills the page,
// the game fits it, and a tap reaches the button drawn under it. It also reports the
// download sizes (raw and gzipped), the time from page load to the first frame and the frame
// times, and writes them to BUILD_DIR/web-report.json. Exit code 0 when every check passed.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '../../scripts/web/serve.mjs'));
const modules = process.env.VERDANT_NODE_MODULES;
if (!modules) {
  console.error('browser-test: VERDANT_NODE_MODULES is not set (run tests/web/run.sh)');
  process.exit(2);
}
const { chromium } = createRequire(path.join(modules, 'x.js'))('playwright-core');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 412, height: 915 };
const DESKTOP = { width: 1280, height: 800 };
const FILES = ['index.html', 'verdant.js', 'verdant.wasm', 'verdant.data'];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// --- what the page downloads --------------------------------------------------------------
const sizes = {};
let raw = 0;
let gz = 0;
for (const f of FILES) {
  if (!fs.existsSync(path.join(buildDir, f))) {
    console.error(`browser-test: ${buildDir}/${f} is missing (make web builds it)`);
    process.exit(2);
  }
  const bytes = fs.readFileSync(path.join(buildDir, f));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  sizes[f] = { raw: bytes.length, gzip: packed };
  raw += bytes.length;
  gz += packed;
}
sizes.total = { raw, gzip: gz };

// --- a small PNG reader, enough for Chromium's screenshots (8-bit RGB/RGBA) ------------------
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG form');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + data[9]);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const inflated = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = inflated[y * (stride + 1)];
    const line = inflated.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

// How varied a picture is: the share of its most common colour and the number of colours (both
// on colours rounded to 4 bits a channel).
function variety(png) {
  const counts = new Map();
  const n = png.width * png.height;
  for (let i = 0; i < n; i++) {
    const o = i * png.channels;
    const key = ((png.pixels[o] >> 4) << 8) | ((png.pixels[o + 1] >> 4) << 4) | (png.pixels[o + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let top = 0;
  for (const c of counts.values()) top = Math.max(top, c);
  return { colours: counts.size, topShare: top / n };
}

async function showsTheGarden(page, file, what) {
  // The game's canvas only.
  await page.locator('#canvas').screenshot({ path: file });
  const v = variety(decodePng(fs.readFileSync(file)));
  return check(v.colours >= 40 && v.topShare < 0.7,
    `${what} shows a picture, not one flat colour (${v.colours} colours, the commonest ${(100 * v.topShare).toFixed(0)} %)`);
}

// The game fills a window of this size: the top bar and the footer keep only their 12 reference
// pixels of margin from the top and bottom edges at the scale that fits the 1080x1920 layout,
// and the garden's first row (all four plots) is whole across the width.
async function fitsTheScreen(probe, size, what) {
  const k = Math.min(size.width / 1080, size.height / 1920);
  const bar = await probe('HUD/TopBar');
  const foot = await probe('HUD/Footer');
  const row = await probe('Cloudland/Row');
  const top = bar.y - bar.h / 2;
  const bottom = size.height - (foot.y + foot.h / 2);
  check(bar.found && Math.abs(top - 12 * k) < 1.5, `${what}: the top bar sits on the top edge (${top.toFixed(1)} px below it)`);
  check(foot.found && Math.abs(bottom - 12 * k) < 1.5,
    `${what}: the footer sits on the bottom edge (${bottom.toFixed(1)} px above it)`);
  const left = row.x - row.w / 2;
  const right = row.x + row.w / 2;
  check(row.found && row.w > 0 && left >= 0 && right <= size.width,
    `${what}: the garden's row is whole (${left.toFixed(0)} to ${right.toFixed(0)} of ${size.width} px)`);
}

// The canvas covers the whole page, and draws at the page's size times the device's pixel ratio.
async function fillsThePage(page, size, what) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: canvas.width, ph: canvas.height,
      ratio: window.devicePixelRatio };
  });
  check(c.x === 0 && c.y === 0 && Math.abs(c.w - size.width) < 1 && Math.abs(c.h - size.height) < 1,
    `${what}: the canvas fills the page (${c.w}x${c.h} at ${c.x},${c.y})`);
  check(Math.abs(c.pw - size.width * c.ratio) <= 1 && Math.abs(c.ph - size.height * c.ratio) <= 1,
    `${what}: the canvas draws ${c.pw}x${c.ph} pixels at a pixel ratio of ${c.ratio}`);
}

// A tap (or a click) on the footer's Shop button opens the shop: its panel, and so its first Buy
// button, slides from beyond the window's left edge to the right, onto the screen.
async function shopOpensFromTheFooter(page, probe, size, what, tap) {
  const buyBefore = await probe('Row/Buy/BuyButton');
  const shop = await probe('Footer/Left');
  if (!check(shop.found && buyBefore.found, `${what}: the Shop button and the shop's rows are there`)) return;
  await tap(shop.x, shop.y);
  await page.waitForTimeout(900);
  const buy = await probe('Row/Buy/BuyButton');
  check(buyBefore.x < 0 && buy.x > buyBefore.x && buy.x > 0 && buy.x < size.width,
    `${what}: a tap on the Shop button opens the shop (its Buy button slid from x ${buyBefore.x.toFixed(0)} to ${buy.x.toFixed(0)})`);
  const back = await probe('LeftPanel/Back');
  if (back.found) {
    await tap(back.x, back.y);
    await page.waitForTimeout(900);
  }
}

// An amount as the game shows it ("1.65K", "990", "12.3M") back to a number.
function amount(text) {
  const m = /^(-?[\d,]+(?:\.\d+)?)(K|M|B|Tri|Qua|Qui)?$/.exec(String(text || '').trim());
  if (!m) return NaN;
  const scale = { K: 1e3, M: 1e6, B: 1e9, Tri: 1e12, Qua: 1e15, Qui: 1e18 }[m[2]] || 1;
  return Number(m[1].replace(/,/g, '')) * scale;
}

// --- the browser -----------------------------------------------------------------------------
const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

const { server, url } = await startServer(buildDir, 0);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
const report = { sizes };
let context;
let sharpBrowser;
try {
  // A fresh profile each run: a new player with an empty IndexedDB. Chromium's sandbox stays on
  // unless we run as root, where it cannot start.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot, args,
    viewport: PHONE, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });

  const probe = (p) => page.evaluate((p) => Module.verdantProbe(p), p);
  const tapOn = async (p, what) => {
    const at = await probe(p);
    if (!check(at.found, `${what} is on the screen`)) throw new Error(`${p} not found`);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(700);  // the panels slide for 0.35 s and their steps wait 0.5 s
    return at;
  };
  const loadPage = async () => {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
      null, { timeout: 90000 });
    return page.evaluate(() => Module.verdantPage.firstFrameAt);
  };

  // First visit: a new game.
  const firstFrame = await loadPage();
  report.firstFrameMs = Math.round(firstFrame);
  check(firstFrame > 0, `the first frame is drawn ${Math.round(firstFrame)} ms after the page started loading`);
  const startGold = (await probe('TopBar/Gold')).text;
  check(!!startGold, `the player's gold shows (${startGold})`);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(buildDir, 'web-phone.png') });
  await showsTheGarden(page, path.join(buildDir, 'web-phone-canvas.png'), 'the phone-sized page');
  await fitsTheScreen(probe, PHONE, `a ${PHONE.width}x${PHONE.height} phone`);

  // The network time source in a browser: the page's own origin, asked through the game's own
  // web client, answers with the server's Date, which the page may read.
  await page.evaluate(() => Module.verdantTimeProbe());
  await page.waitForFunction(() => Module.verdantTimeProbe().done, null, { timeout: 10000 }).catch(() => {});
  const time = await page.evaluate(() => Module.verdantTimeProbe());
  const served = Date.parse(time.date || '');
  check(time.done && !time.error && Math.abs(served - Date.now()) < 120000,
    `the page's own origin gives the network time (status ${time.status}, Date "${time.date}")`);

  // Frame times of the main scene over three seconds.
  await page.evaluate(() => { Module.verdantPage.frameMs = []; Module.verdantPage.frames = 0; });
  await page.waitForTimeout(3000);
  const frames = await page.evaluate(() => {
    const ms = Module.verdantPage.frameMs.slice().sort((a, b) => a - b);
    return { count: ms.length, median: ms[ms.length >> 1], p95: ms[Math.floor(ms.length * 0.95)],
      mean: ms.reduce((s, v) => s + v, 0) / ms.length };
  });
  report.frames = frames;
  check(frames.count > 30, `the page drew ${frames.count} frames in 3 s`);

  // Buy the first plant and plant it, by touch.
  await tapOn('Footer/Left', 'the Shop button');
  await tapOn('Row/Buy/BuyButton', "the first plant's Buy button");
  const slot = await tapOn('Cloudland/PlantSlot', 'the first plot');
  const planted = await probe('Cloudland/PlantSlot');
  check(planted.sprite && planted.sprite !== 'garden/slot', `the plot shows the plant (${planted.sprite})`);
  await page.screenshot({ path: path.join(buildDir, 'web-phone-planted.png') });

  // The player switches away: the page is hidden, which saves and writes IndexedDB. What the
  // labels show at that moment is what the save holds.
  const syncsBefore = await page.evaluate(() => Module.verdantPage.syncs);
  const atSave = await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    const gold = Module.verdantProbe('TopBar/Gold').text;
    const plant = Module.verdantProbe('Cloudland/PlantSlot').sprite;
    delete document.visibilityState;
    return { gold, plant };
  });
  await page.waitForFunction((n) => Module.verdantPage.syncs > n, syncsBefore, { timeout: 10000 })
    .catch(() => {});
  check((await page.evaluate(() => Module.verdantPage.syncs)) > syncsBefore, 'hiding the page wrote the save to IndexedDB');

  // Back again: the garden is as it was.
  const reloadFrame = await loadPage();
  const after = await page.evaluate(() => ({
    gold: Module.verdantProbe('TopBar/Gold').text, plant: Module.verdantProbe('Cloudland/PlantSlot').sprite }));
  report.reloadFirstFrameMs = Math.round(reloadFrame);
  check(after.plant === atSave.plant, `after a reload the first plot still holds ${atSave.plant} (${after.plant})`);
  // Leaving the page saves once more (pagehide), so the gold may have grown by the income of the
  // moments between; it may not be less, nor the new game's.
  const g0 = amount(atSave.gold), g1 = amount(after.gold);
  check(g1 >= g0 && g1 <= g0 * 1.05 + 50,
    `after a reload the gold is the saved ${atSave.gold} or a little more (${after.gold}; a new game has ${startGold})`);
  check(problems.length === 0, `no script errors${problems.length ? ': ' + problems.join(' | ') : ''}`);

  // The same page in a desktop-sized window.
  await page.setViewportSize(DESKTOP);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(buildDir, 'web-desktop.png') });
  await showsTheGarden(page, path.join(buildDir, 'web-desktop-canvas.png'), 'the desktop-sized page');
  const desktop = `a ${DESKTOP.width}x${DESKTOP.height} window`;
  await fillsThePage(page, DESKTOP, desktop);
  await fitsTheScreen(probe, DESKTOP, desktop);
  await shopOpensFromTheFooter(page, probe, DESKTOP, desktop, (x, y) => page.touchscreen.tap(x, y));
  // And back to the phone's shape.
  await page.setViewportSize(PHONE);
  await page.waitForTimeout(1000);
  await fillsThePage(page, PHONE, `back at ${PHONE.width}x${PHONE.height}`);
  await fitsTheScreen(probe, PHONE, `back at ${PHONE.width}x${PHONE.height}`);
  void slot;

  // A desktop browser at twice the pixel density, played with a mouse.
  sharpBrowser = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot, args });
  const sharp = await sharpBrowser.newContext({ viewport: DESKTOP, deviceScaleFactor: 2 });
  const page2 = await sharp.newPage();
  page2.on('pageerror', (e) => problems.push(e.message));
  await page2.goto(url);
  await page2.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
    null, { timeout: 90000 });
  await page2.waitForTimeout(1000);
  const probe2 = (p) => page2.evaluate((p) => Module.verdantProbe(p), p);
  const dense = await page2.evaluate(() => window.devicePixelRatio);
  const what2 = `a ${DESKTOP.width}x${DESKTOP.height} window at pixel ratio ${dense}`;
  await fillsThePage(page2, DESKTOP, what2);
  await fitsTheScreen(probe2, DESKTOP, what2);
  await shopOpensFromTheFooter(page2, probe2, DESKTOP, what2, (x, y) => page2.mouse.click(x, y));
  await page2.screenshot({ path: path.join(buildDir, 'web-desktop-dense.png') });
  await sharp.close();
  check(problems.length === 0, `no script errors at the end${problems.length ? ': ' + problems.join(' | ') : ''}`);
} catch (e) {
  check(false, `the browser test ran to the end (${e.message})`);
} finally {
  if (context) await context.close();
  if (sharpBrowser) await sharpBrowser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log('\ndownload          raw        gzip');
for (const [f, s] of Object.entries(sizes)) console.log(`${f.padEnd(14)} ${kb(s.raw).padStart(9)} ${kb(s.gzip).padStart(10)}`);
if (report.frames) {
  console.log(`first frame ${report.firstFrameMs} ms after load (reload: ${report.reloadFirstFrameMs} ms); ` +
    `frame time median ${report.frames.median?.toFixed(2)} ms, 95th percentile ${report.frames.p95?.toFixed(2)} ms`);
}
fs.writeFileSync(path.join(buildDir, 'web-report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(failures === 0 ? '\nbrowser test passed' : `\nbrowser test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
