// How long the game takes to start on a phone's network, and how many bytes it costs (a
// measurement that reports, not a test that passes or fails):
//   tests/web/load-bench.sh [BUILD_DIR]
// Chromium's network emulation (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency) on a 412x915 page
// at a pixel ratio of 2.625, in a fresh profile for each site: the first visit to the first frame,
// a repeat visit (the page reloaded), the game opened again in a new tab after its tab was
// closed, and a start with the network off; the bytes the server
// sent for the first and the repeat visit. Two sites, measured in the same run:
//   before: BEFORE_SITE, a finished site kept from an earlier build (a copy of its build folder's
//           site files), behind scripts/web/serve.mjs; without it, the build's plain files behind
//           the plain page and server the game had before it was served as a site (the page and
//           server are taken from git: BEFORE_REF, default the first commit before
//           scripts/web/finish.mjs existed);
//   after:  the finished build behind scripts/web/serve.mjs.
// RUNS=N measures each site N times, taking turns, and reports the medians (the machine's load
// moves the figures). The figures, every run's and when each file arrived, go to
// BUILD_DIR/load-bench.json.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '../..');
const { launchPhone, gameStarted } = await import(path.join(here, 'chromium.mjs'));
const buildDir = path.resolve(process.argv[2] || 'build-web');
const beforeSiteDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const RUNS = Math.max(1, Number(process.env.RUNS) || 1);
const SERVE = path.join(repo, 'scripts/web/serve.mjs');
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

function git(...args) {
  return execFileSync('git', ['-C', repo, ...args], { encoding: 'utf8' });
}

// The site as it was: its page and its server from git, the build's own plain files.
function beforeSite() {
  const added = git('log', '--diff-filter=A', '--format=%H', '--', 'scripts/web/finish.mjs').trim().split('\n').pop();
  const ref = process.env.BEFORE_REF || (added ? `${added}~1` : 'HEAD');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-before-'));
  const site = path.join(dir, 'site');
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(site, 'index.html'), git('show', `${ref}:src/platform/web/index.html`));
  for (const f of ['verdant.js', 'verdant.wasm', 'verdant.data']) fs.copyFileSync(path.join(buildDir, f), path.join(site, f));
  const server = path.join(dir, 'old-serve.mjs');
  fs.writeFileSync(server, git('show', `${ref}:scripts/web/serve.mjs`));
  return { name: 'before', dir: site, server, cleanup: dir, ref };
}

async function measure(site) {
  const { startServer } = await import(pathToFileURL(site.server).href);
  const { server, url } = await startServer(site.dir, 0);
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => {
      closedBytes += s.bytesWritten;
      sockets.delete(s);
    });
  });
  const sent = () => closedBytes + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
  const context = await launchPhone(profile);
  const out = { site: site.name };
  try {
    const emulated = async (p) => {
      const cdp = await context.newCDPSession(p);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', NETWORK);
      return p;
    };
    let page = await emulated(context.pages()[0] || (await context.newPage()));
    const visit = async (go) => {
      const before = sent();
      await go();
      await gameStarted(page, 120000);
      const ms = await page.evaluate(() => Math.round(Module.verdantPage.firstFrameAt));
      // When each download began, answered and ended, and the loader's marks: where the time goes.
      const arrived = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
        .concat(performance.getEntriesByType('navigation'))
        .map((e) => [e.name.replace(/^.*\//, '') || 'page',
          `${Math.round(e.startTime)} ${Math.round(e.responseStart)} ${Math.round(e.responseEnd)}`])
        .concat(performance.getEntriesByType('mark').map((e) => [e.name, `${Math.round(e.startTime)}`]))));
      // What the page still fetches after its first frame: the worker's copies, once it is there.
      await page.waitForTimeout(3000);
      await page.evaluate(() => new Promise((resolve) => {
        const until = Date.now() + 20000;
        const look = () => navigator.serviceWorker.getRegistration().then((r) => {
          if (!r || r.active || Date.now() > until) resolve();
          else setTimeout(look, 100);
        });
        look();
      }));
      await page.waitForTimeout(500);
      return { firstFrameMs: ms, bytes: sent() - before, arrived };
    };
    out.first = await visit(() => page.goto(url));
    out.repeat = await visit(() => page.goto(url));
    // The game opened again later, as from the home screen: the old tab closed a while ago (a
    // reload above also waits for the old page to save and go).
    await page.close();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    page = await emulated(await context.newPage());
    out.reopen = await visit(() => page.goto(url));
    await context.setOffline(true);
    try {
      await page.goto(url, { timeout: 20000 });
      await gameStarted(page, 20000);
      out.offlineFirstFrameMs = await page.evaluate(() => Math.round(Module.verdantPage.firstFrameAt));
    } catch (e) {
      out.offlineFirstFrameMs = null;
      out.offline = `does not start (${e.message.split('\n')[0]})`;
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return out;
}

const before = beforeSiteDir ? { name: 'before', dir: beforeSiteDir, server: SERVE, ref: beforeSiteDir } : beforeSite();
const after = { name: 'after', dir: buildDir, server: SERVE };
const runs = { before: [], after: [] };
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const seconds = (ms) => (ms === null ? 'does not start' : `${(ms / 1000).toFixed(2)} s`);
const line = (name, r) => `${name.padEnd(12)} ${seconds(r.first.firstFrameMs).padStart(8)} ${kb(r.first.bytes).padStart(9)}  ` +
  `${seconds(r.repeat.firstFrameMs).padStart(8)} ${kb(r.repeat.bytes).padStart(9)}  ` +
  `${seconds(r.reopen.firstFrameMs).padStart(8)} ${kb(r.reopen.bytes).padStart(9)}  ${seconds(r.offlineFirstFrameMs)}`;
console.log(`network: ${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down, ${NETWORK.latency} ms latency; before = ${before.ref}`);
console.log('site         first visit         repeat (reload)     reopened            offline start');
try {
  for (let i = 0; i < RUNS; i++) {
    for (const site of [before, after]) {
      const r = await measure(site);
      runs[site.name].push(r);
      console.log(line(`${site.name} ${i + 1}`, r));
    }
  }
} finally {
  if (before.cleanup) fs.rmSync(before.cleanup, { recursive: true, force: true });
}
const median = (values) => {
  const v = values.filter((x) => x !== null).sort((a, b) => a - b);
  if (v.length === 0) return null;
  return v.length % 2 ? v[(v.length - 1) / 2] : Math.round((v[v.length / 2 - 1] + v[v.length / 2]) / 2);
};
const results = Object.entries(runs).map(([site, list]) => ({
  site,
  first: { firstFrameMs: median(list.map((r) => r.first.firstFrameMs)), bytes: median(list.map((r) => r.first.bytes)) },
  repeat: { firstFrameMs: median(list.map((r) => r.repeat.firstFrameMs)), bytes: median(list.map((r) => r.repeat.bytes)) },
  reopen: { firstFrameMs: median(list.map((r) => r.reopen.firstFrameMs)), bytes: median(list.map((r) => r.reopen.bytes)) },
  offlineFirstFrameMs: median(list.map((r) => r.offlineFirstFrameMs)),
}));
if (RUNS > 1) {
  console.log(`median of ${RUNS}:`);
  for (const r of results) console.log(line(r.site, r));
}
fs.writeFileSync(path.join(buildDir, 'load-bench.json'),
  JSON.stringify({ network: NETWORK, before: before.ref, runs: RUNS, results, every: runs }, null, 2) + '\n');
