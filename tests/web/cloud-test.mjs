// The browser build against the real online service, in Debian's headless Chromium:
//   node tests/web/cloud-test.mjs BUILD_DIR SERVER_EXE     (tests/web/run.sh passes both)
// verdant-server runs on SQLite in a temporary folder; the page is served from one origin that
// also carries the service's /v1 (as the README's nginx front does), so the game's "origin"
// service is that server. Two players' devices, each a fresh browser profile:
// - the first buys and plants a plant, signs in through the Leaderboard button (the panel shows
//   its rank), backs its garden up and shows a link code;
// - the second types the code into the link panel, is linked, restores and finds the plant;
// - a third opens the page with ?link= and a fresh code, and is linked at start.
import { createRequire } from 'node:module';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '../../scripts/web/serve.mjs'));
const modules = process.env.VERDANT_NODE_MODULES;
if (!modules) {
  console.error('cloud-test: VERDANT_NODE_MODULES is not set (run tests/web/run.sh)');
  process.exit(2);
}
const { chromium } = createRequire(path.join(modules, 'x.js'))('playwright-core');
const buildDir = path.resolve(process.argv[2] || 'build-web');
const serverExe = path.resolve(process.argv[3] || 'build/verdant-server');
if (!fs.existsSync(serverExe)) {
  console.error(`cloud-test: ${serverExe} is missing (make server builds it)`);
  process.exit(2);
}
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 412, height: 915 };

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

const freePort = () => new Promise((resolve) => {
  const s = net.createServer();
  s.listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});

// The service, and one origin in front of it and of the site.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-cloud-web-'));
const apiPort = await freePort();
const api = spawn(serverExe, ['--db', `sqlite:${path.join(work, 'server.db')}`, '--port', String(apiPort)],
  { stdio: ['ignore', 'ignore', 'inherit'] });
const site = await startServer(buildDir, 0);
const sitePort = new URL(site.url).port;
const front = http.createServer((req, res) => {
  const target = req.url.startsWith('/v1/') ? apiPort : sitePort;
  const headers = { ...req.headers, 'x-forwarded-for': '127.0.0.1' };
  const upstream = http.request({ host: '127.0.0.1', port: target, method: req.method, path: req.url, headers }, (up) => {
    res.writeHead(up.statusCode, up.headers);
    up.pipe(res);
  });
  upstream.on('error', () => res.writeHead(502).end());
  req.pipe(upstream);
});
await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${front.address().port}/`;
for (let i = 0; i < 200; i++) {
  const up = await fetch(`${url}v1/health`).then((r) => r.ok, () => false);
  if (up) break;
  await new Promise((r) => setTimeout(r, 50));
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const contexts = [];
const problems = [];

// A device: a fresh profile with the page open and the garden up.
async function device(name, query = '') {
  const profile = fs.mkdtempSync(path.join(work, `${name}-`));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot, args,
    viewport: PHONE, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
  });
  contexts.push(context);
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => problems.push(`${name}: ${e.message}`));
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
    null, { timeout: 90000 });
  await page.waitForTimeout(1500);
  const probe = (p) => page.evaluate((p) => Module.verdantProbe(p), p);
  const tap = async (p, what) => {
    const at = await probe(p);
    if (!check(at.found, `${name}: ${what} is on the screen`)) throw new Error(`${p} not found`);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(700);
  };
  const waitText = async (p, test, what, seconds = 15) => {
    let last = '';
    for (let i = 0; i < seconds * 10; i++) {
      last = (await probe(p)).text || '';
      if (test(last)) return check(true, `${name}: ${what} ("${last.replace(/\n/g, ' | ')}")`) && last;
      await page.waitForTimeout(100);
    }
    check(false, `${name}: ${what} (last "${last.replace(/\n/g, ' | ')}")`);
    return null;
  };
  const openSettings = async () => {
    await tap('Footer/Right', 'the More button');
    await tap('RightPanel/Settings', 'the Settings tab');
  };
  return { page, probe, tap, waitText, openSettings };
}

try {
  // The first device: a plant in its first plot, then the leaderboard, a back-up and a code.
  const a = await device('first device');
  await a.tap('Footer/Left', 'the Shop button');
  await a.tap('Row/Buy/BuyButton', "the first plant's Buy button");
  await a.tap('Cloudland/PlantSlot', 'the first plot');
  const plant = (await a.probe('Cloudland/PlantSlot')).sprite;
  check(plant && plant !== 'garden/slot', `first device: the plot shows the plant (${plant})`);
  await a.tap('LeftPanel/Back', 'the shop closing');
  await a.openSettings();
  await a.tap('SettingsPage/ShowLeaderboard', 'the Leaderboard button');
  await a.waitText('PlayerRank', (t) => t === 'Your rank: 1', 'the shared board shows the rank');
  await a.page.keyboard.press('Escape');
  await a.page.waitForTimeout(500);
  await a.tap('SettingsPage/BackUp', 'Back up to the cloud');
  await a.waitText('Notice/Text', (t) => t === 'Backed up to the cloud', 'the back-up is kept');
  await a.tap('SettingsPage/LinkDevice', 'Link another device');
  await a.tap('Panel/OK', 'Show a code');
  const body = await a.waitText('Panel/Content', (t) => /[A-Z0-9]{4}-[A-Z0-9]{4}/.test(t), 'a link code shows');
  const code = body ? /[A-Z0-9]{4}-[A-Z0-9]{4}/.exec(body)[0] : '';
  await a.page.screenshot({ path: path.join(buildDir, 'web-cloud-code.png') });
  await a.tap('Panel/OK', 'the code dialog closing');

  // The second device types the code (small letters, as a player might) and restores.
  const b = await device('second device');
  await b.openSettings();
  await b.tap('SettingsPage/LinkDevice', 'Link another device');
  await b.tap('Panel/Second', 'Enter a code');
  const dialogOpen = await b.page.evaluate(() => JSON.parse(Module.ccall('verdant_idle_probe', 'string', [], [])).dialog);
  check(!dialogOpen, 'second device: the choice dialog closed for the link panel');
  await b.page.keyboard.type(code.toLowerCase(), { delay: 30 });
  await b.page.waitForTimeout(300);
  check((await b.probe('Code/Text')).text === code, `second device: the field shows the typed code ${code}`);
  await b.page.screenshot({ path: path.join(buildDir, 'web-cloud-entry.png') });
  await b.page.keyboard.press('Enter');
  await b.waitText('Panel/Content', (t) => t.startsWith('It now shares the leaderboard'), 'the device is linked');
  await b.tap('Panel/OK', 'Restore');
  await b.waitText('Panel/Content', (t) => t.includes('In the cloud: level 1'), 'the cloud save is shown before restoring');
  await b.tap('Panel/OK', 'OK');
  await b.page.waitForTimeout(2000);
  const restored = (await b.probe('Cloudland/PlantSlot')).sprite;
  check(restored === plant, `second device: the restored garden has the first device's plant (${restored})`);

  // A third device opened with ?link= joins at start.
  await a.tap('SettingsPage/LinkDevice', 'Link another device');
  await a.tap('Panel/OK', 'Show a code');
  const body2 = await a.waitText('Panel/Content', (t) => t.includes('-') && !t.includes(code), 'a second code shows');
  const code2 = body2 ? /[A-Z0-9]{4}-[A-Z0-9]{4}/.exec(body2)[0] : '';
  const c = await device('third device', `?link=${code2}`);
  await c.waitText('Panel/Content', (t) => t.startsWith('It now shares the leaderboard'), 'the ?link= page is linked');
  check(!(await c.page.evaluate(() => location.search.includes('link='))), 'third device: the code is gone from the address');
  check(problems.length === 0, `no script errors${problems.length ? ': ' + problems.join(' | ') : ''}`);
} catch (e) {
  check(false, `the cloud test ran to the end (${e.message})`);
} finally {
  for (const c of contexts) await c.close().catch(() => {});
  front.close();
  site.server.close();
  api.kill('SIGTERM');
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? '\ncloud test passed' : `\ncloud test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
