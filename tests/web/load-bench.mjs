// How long the game takes to start on a phone's network, and how many bytes it costs (a
// measurement that reports, not a test that passes or fails):
//   tests/web/load-bench.sh [BUILD_DIR]
// Chromium's network emulation (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency) on a 412x915 page
// at a pixel ratio of 2.625, in a fresh profile for each site: the first visit to the first frame,
// a repeat visit (the page opened again), and a start with the network off; the bytes the server
// sent for the first and the repeat visit. Two sites, measured in the same run:
//   before: the build's plain files behind the plain page and server the game had before it was
//           served as a site (the page and server are taken from git: BEFORE_REF, default
//           the first commit before scripts/web/finish.mjs existed);
//   after:  the finished build behind scripts/web/serve.mjs.
// The figures go to BUILD_DIR/load-bench.json.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '../..');
const { launchPhone, gameStarted } = await import(path.join(here, 'chromium.mjs'));
const buildDir = path.resolve(process.argv[2] || 'build-web');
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
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    const visit = async (go) => {
      const before = sent();
      await go();
      await gameStarted(page, 120000);
      const ms = await page.evaluate(() => Math.round(Module.verdantPage.firstFrameAt));
      await page.waitForTimeout(3000);  // what the page still fetches after its first frame (the worker's copies)
      return { firstFrameMs: ms, bytes: sent() - before };
    };
    out.first = await visit(() => page.goto(url));
    out.repeat = await visit(() => page.goto(url));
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

const before = beforeSite();
const results = [];
try {
  results.push(await measure(before));
  results.push(await measure({ name: 'after', dir: buildDir, server: path.join(repo, 'scripts/web/serve.mjs') }));
} finally {
  fs.rmSync(before.cleanup, { recursive: true, force: true });
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`network: ${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down, ${NETWORK.latency} ms latency; before = ${before.ref}`);
console.log('site     first visit         repeat visit        offline start');
for (const r of results) {
  console.log(`${r.site.padEnd(8)} ${(r.first.firstFrameMs / 1000).toFixed(2).padStart(6)} s ${kb(r.first.bytes).padStart(9)}  ` +
    `${(r.repeat.firstFrameMs / 1000).toFixed(2).padStart(6)} s ${kb(r.repeat.bytes).padStart(9)}  ` +
    `${r.offlineFirstFrameMs === null ? r.offline : (r.offlineFirstFrameMs / 1000).toFixed(2) + ' s'}`);
}
fs.writeFileSync(path.join(buildDir, 'load-bench.json'), JSON.stringify({ network: NETWORK, before: before.ref, results }, null, 2) + '\n');
