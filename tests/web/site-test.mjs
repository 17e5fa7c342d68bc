// The game as an installed site, in Debian's headless Chromium on a phone-sized page:
//   node tests/web/site-test.mjs [BUILD_DIR] [SHOTS_DIR]     (tests/web/run.sh installs the driver)
// - install: the manifest is valid (name, display, orientation, colours, icons that load at their
//   sizes, a maskable one, a start address inside the scope), the service worker is active and
//   keeps the whole build, and Chromium finds nothing that stops an install;
// - a new build: a copy of the build with a changed page and code is served on the same address;
//   opened again, the old page keeps running its own build and says "A new version is ready";
//   its Restart brings the new build, every file of it and nothing of the old, with the garden kept;
// - offline: then the network goes, the page is reloaded, and the game starts with the garden
//   and plays (the shop opens, a plant is bought);
// - a phone with a notch: the top bar and the footer keep clear of the screen's insets.
// Screenshots of the install check and of the notice go to SHOTS_DIR (default: BUILD_DIR).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '../../scripts/web/serve.mjs'));
const { finish } = await import(path.join(here, '../../scripts/web/finish.mjs'));
const { PHONE, launchPhone, gameStarted } = await import(path.join(here, 'chromium.mjs'));

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || buildDir);
fs.mkdirSync(shots, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// An amount as the game shows it ("1.65K", "990") back to a number.
function amount(text) {
  const m = /^([\d,]+(?:\.\d+)?)(K|M|B)?$/.exec(String(text || '').trim());
  return m ? Number(m[1].replace(/,/g, '')) * ({ K: 1e3, M: 1e6, B: 1e9 }[m[2]] || 1) : NaN;
}

// The site's own files (what the server would have), copied into a new folder: the next build.
function nextBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-next-'));
  const keep = /^(index\.html|sw\.js|manifest\.webmanifest|favicon\.ico|.*\.png|(verdant|verdant-sounds)\.(js|wasm|data))$/;
  for (const name of fs.readdirSync(buildDir)) {
    if (keep.test(name)) fs.copyFileSync(path.join(buildDir, name), path.join(dir, name));
  }
  fs.appendFileSync(path.join(dir, 'verdant.js'), '\n// the next build\n');
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(dir, 'index.html'), page.replace('<title>Verdant</title>', '<title>Verdant</title><!-- next -->'));
  return { dir, info: finish(dir) };
}

const built = JSON.parse(/var VERDANT_BUILD = (\{.*?\});<\/script>/.exec(fs.readFileSync(path.join(buildDir, 'index.html'), 'utf8'))[1]);

let { server, url } = await startServer(buildDir, 0);
const port = new URL(url).port;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
let context;
let next;
try {
  context = await launchPhone(profile);
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const probe = (p) => page.evaluate((p) => Module.verdantProbe(p), p);
  const tapOn = async (p) => {
    const at = await probe(p);
    if (!at.found) throw new Error(`${p} is not on the screen`);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(700);  // the panels slide for 0.35 s and their steps wait 0.5 s
  };
  const started = () => gameStarted(page);
  // The shop's panel slides in; its first Buy button is tapped once it is on the screen.
  const openShopAndBuy = async () => {
    await tapOn('Footer/Left');
    await page.waitForFunction(() => {
      const b = Module.verdantProbe('Row/Buy/BuyButton');
      return b.found && b.x > 0 && b.x < innerWidth;
    }, null, { timeout: 10000, polling: 100 }).catch(() => {});
    await page.waitForTimeout(400);
    await tapOn('Row/Buy/BuyButton');
  };
  const setVisibility = (state) => page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
  }, state);
  const buildOfPage = () => page.evaluate(() => window.VERDANT_BUILD && VERDANT_BUILD.id);

  // --- a browser that lacks what the game needs is told which -----------------------------
  const lacking = [
    ['WebAssembly', () => { delete window.WebAssembly; }],
    ['storage (IndexedDB)', () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('blocked', 'SecurityError'); } });
    }],
    ['storage (IndexedDB)', () => {  // there, but it refuses to open (site data blocked)
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => request.onerror && request.onerror(new Event('error')), 0);
        return request;
      };
    }],
  ];
  for (const [feature, withhold] of lacking) {
    const bare = await context.newPage();
    await bare.addInitScript(withhold);
    await bare.goto(url);
    await bare.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none', null,
      { timeout: 10000 }).catch(() => {});
    const said = await bare.evaluate(() => document.getElementById('message').textContent);
    check(said.includes(`needs ${feature}`), `without ${feature} the page says so ("${said}")`);
    await bare.close();
  }

  // --- a download that fails offers Retry, which starts the game ---------------------------
  // (On a page of its own: the driver's interception of requests stays out of the main page.)
  const flaky = await context.newPage();
  const wasmFile = '**/' + built.files['verdant.wasm'];
  let refused = 0;
  await flaky.route(wasmFile, (route) => (refused++ === 0 ? route.abort('connectionreset') : route.continue()));
  await flaky.goto(url);
  const retry = await flaky.waitForSelector('#message button', { timeout: 20000 }).catch(() => null);
  const failedText = await flaky.evaluate(() => document.getElementById('message').textContent);
  check(!!retry && /could not be downloaded/.test(failedText) && (await retry.textContent()) === 'Retry',
    `a failed download says so and offers Retry ("${failedText}")`);
  if (retry) await retry.tap();
  const retried = await gameStarted(flaky, 60000).then(() => true, () => false);
  check(retried, 'Retry downloads the game again and starts it');
  await flaky.close();

  // --- first visit: installable, the worker keeps the build --------------------------------
  await page.goto(url);
  await started();
  // The sounds are fetched once the garden is on the screen, and the background loop asked for
  // at the start plays once they are in.
  const sound = await page.waitForFunction(() => {
    const s = JSON.parse(Module.ccall('verdant_sound_probe', 'string', [], []));
    return s.playing && s;
  }, null, { timeout: 20000, polling: 100 }).then((h) => h.jsonValue(), () => null);
  const soundsAsked = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /verdant-sounds\./.test(e.name)).map((e) => e.startTime - Module.verdantPage.firstFrameAt));
  check(soundsAsked.length === 2 && soundsAsked.every((after) => after >= 0), `the sounds are asked for after the first frame (${soundsAsked.map(Math.round).join(', ')} ms after)`);
  check(!!sound && sound.loop.startsWith('loops/'), `then the background loop plays (${JSON.stringify(sound)})`);
  const worker = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const w = reg.active;
    if (w.state !== 'activated') await new Promise((r) => w.addEventListener('statechange', () => w.state === 'activated' && r()));
    const names = await caches.keys();
    const cache = await caches.open('verdant-' + VERDANT_BUILD.id);
    const kept = (await cache.keys()).map((r) => new URL(r.url).pathname);
    return { state: w.state, script: w.scriptURL, names, kept, scope: reg.scope };
  });
  check(worker.state === 'activated' && worker.script === url + 'sw.js', `the service worker is active (${worker.script})`);
  const wanted = ['/', ...Object.values(built.files).map((f) => '/' + f)];
  check(wanted.every((f) => worker.kept.includes(f)) && worker.names.length === 1,
    `its one cache, verdant-${built.id}, keeps the page, the code, the WebAssembly and the data (${worker.kept.length} files)`);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const m = await response.json();
    const base = new URL(link.href);
    const icons = [];
    for (const icon of m.icons || []) {
      const r = await fetch(new URL(icon.src, base));
      const bitmap = r.ok ? await createImageBitmap(await r.blob()) : null;
      icons.push({ ...icon, status: r.status, type: r.headers.get('Content-Type'),
        drawn: bitmap ? `${bitmap.width}x${bitmap.height}` : null });
    }
    const touch = await fetch(document.querySelector('link[rel="apple-touch-icon"]').href);
    const favicon = await fetch(document.querySelector('link[rel="icon"]').href);
    return { m, icons, type: response.headers.get('Content-Type'), start: new URL(m.start_url, base).href,
      scope: new URL(m.scope || './', base).href, touch: touch.status, favicon: favicon.status };
  });
  const m = manifest.m;
  check(m.name === 'Verdant' && !!m.short_name && m.display === 'standalone' && m.orientation === 'portrait' &&
    /^#[0-9a-f]{6}$/i.test(m.theme_color) && /^#[0-9a-f]{6}$/i.test(m.background_color),
  `the manifest names the game, standalone and portrait, with its colours (${manifest.type})`);
  check(manifest.start.startsWith(manifest.scope), `its start address ${manifest.start} lies inside its scope ${manifest.scope}`);
  const iconOk = (size, purpose) => manifest.icons.some((i) => i.sizes === size && (i.purpose || 'any').split(' ').includes(purpose) &&
    i.status === 200 && i.type === 'image/png' && i.drawn === size);
  check(iconOk('192x192', 'any') && iconOk('512x512', 'any') && iconOk('512x512', 'maskable'),
    `its icons load at their sizes: ${manifest.icons.map((i) => `${i.sizes} ${i.purpose} ${i.status} ${i.drawn}`).join(', ')}`);
  check(manifest.touch === 200 && manifest.favicon === 200, 'the favicon and the apple-touch-icon load');
  const cdp = await context.newCDPSession(page);
  const installable = await cdp.send('Page.getInstallabilityErrors');
  const errors = installable.installabilityErrors.map((e) => e.errorId);
  check(errors.length === 0, `Chromium finds nothing that stops an install${errors.length ? ': ' + errors.join(', ') : ''}`);
  const parsed = await cdp.send('Page.getAppManifest');
  check(parsed.errors.length === 0, `Chromium reads the manifest without errors${parsed.errors.length ? ': ' + JSON.stringify(parsed.errors) : ''}`);
  // What Chromium reports, drawn over the page for the screenshot.
  await page.evaluate(({ errors, manifest, worker }) => {
    const box = document.createElement('pre');
    box.id = 'install-report';
    box.style.cssText = 'position:fixed;left:8px;right:8px;top:30%;z-index:20;margin:0;padding:12px;white-space:pre-wrap;' +
      'background:rgba(255,255,255,.94);color:#1d3a18;font:13px/1.35 monospace;border-radius:10px';
    box.textContent = `Page.getInstallabilityErrors: ${errors.length ? errors.join(', ') : 'none'}\n` +
      `manifest: ${manifest.m.name} / ${manifest.m.short_name}, ${manifest.m.display}, ${manifest.m.orientation}\n` +
      `start_url ${manifest.start}\nscope ${manifest.scope}\n` +
      manifest.icons.map((i) => `icon ${i.src} ${i.sizes} ${i.purpose}: ${i.status} ${i.drawn}`).join('\n') +
      `\nservice worker ${worker.state}: ${worker.script}\ncache ${worker.names.join(', ')} (${worker.kept.length} files)`;
    document.body.appendChild(box);
  }, { errors, manifest, worker });
  await page.screenshot({ path: path.join(shots, 'install-criteria.png') });
  await page.evaluate(() => document.getElementById('install-report').remove());

  // --- a new build on the same address -----------------------------------------------------
  // First a plant, saved as the page goes to the background, for the restart to keep.
  await openShopAndBuy();
  await tapOn('Cloudland/PlantSlot');
  const planted = (await probe('Cloudland/PlantSlot')).sprite;
  if (!check(planted && planted !== 'garden/slot', `a plant is bought and planted (${planted})`)) {
    await page.screenshot({ path: path.join(shots, 'site-test-planting.png') });
  }
  await setVisibility('hidden');  // the player switches away: the game saves
  await page.waitForTimeout(500);
  next = nextBuild();
  await new Promise((r) => server.close(r));
  ({ server } = await startServer(next.dir, Number(port)));
  await page.reload();
  await started();
  // The player opened the game again. The page looks for a new build as it starts, and the
  // browser does after opening it, but headless Chromium sometimes holds those looks back for
  // long: the test asks for the same look itself, as the browser's own periodic check would.
  for (let i = 0; i < 4 && !(await page.$('.verdant-notice')); i++) {
    await page.waitForSelector('.verdant-notice', { timeout: 5000 }).catch(() => {});
    if (await page.$('.verdant-notice')) break;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  }
  const notice = await page.evaluate(() => {
    const n = document.querySelector('.verdant-notice');
    return n ? n.textContent : null;
  });
  check(notice && notice.includes('A new version is ready'), `the old page says "A new version is ready" (${notice})`);
  check((await buildOfPage()) === built.id, 'and keeps running its own build until then');
  await page.screenshot({ path: path.join(shots, 'update-notice.png') });
  const responses = [];
  page.on('response', (r) => responses.push(r.url()));
  const button = await page.$('.verdant-notice button');
  if (button) {
    const box = await button.boundingBox();
    await Promise.all([page.waitForEvent('load', { timeout: 30000 }), page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
  }
  await started();
  const after = await page.evaluate(async () => ({
    id: VERDANT_BUILD.id, files: VERDANT_BUILD.files, names: await caches.keys(),
    script: (await navigator.serviceWorker.getRegistration()).active.scriptURL,
    loaded: performance.getEntriesByType('resource').map((e) => e.name),
  }));
  check(after.id === next.info.id, `Restart brings the new build (${after.id}, was ${built.id})`);
  const newFiles = Object.values(next.info.files);
  const oldOnly = Object.values(built.files).filter((f) => !newFiles.includes(f));
  const seen = [...after.loaded, ...responses];
  check(oldOnly.length > 0 && !seen.some((u) => oldOnly.some((f) => u.endsWith('/' + f))) &&
    seen.some((u) => u.endsWith('/' + next.info.files['verdant.js'])),
  `the new page loads the new code (${next.info.files['verdant.js']}) and none of the old build's own files`);
  check(after.names.length === 1 && after.names[0] === 'verdant-' + next.info.id, `only the new build is kept (${after.names.join(', ')})`);
  const plantNow = (await probe('Cloudland/PlantSlot')).sprite;
  check(plantNow === planted, `the garden came through the restart (${plantNow})`);

  // --- offline: the game starts and plays --------------------------------------------------
  await context.setOffline(true);
  const failedOffline = [];
  // (The game's own look at the network, a plain request for the page's address, may fail.)
  const onFail = (r) => {
    if (r.url() !== url || r.isNavigationRequest()) failedOffline.push(r.url());
  };
  page.on('requestfailed', onFail);
  await page.reload();
  await started();
  const kept = (await probe('Cloudland/PlantSlot')).sprite;
  const goldBefore = amount((await probe('TopBar/Gold')).text);
  await openShopAndBuy();
  const goldAfter = amount((await probe('TopBar/Gold')).text);
  check(kept === planted && goldAfter < goldBefore,
    `offline, the game starts with the garden (${kept}) and plays: a plant bought (gold ${goldBefore} to ${goldAfter})`);
  const nextFiles = ['/', ...Object.values(next.info.files).map((f) => '/' + f)];
  check(failedOffline.every((u) => !nextFiles.some((f) => u === url + f.slice(1))),
    `offline, none of the game's files was asked of the network${failedOffline.length ? ` (failed: ${failedOffline.join(' ')})` : ''}`);
  page.off('requestfailed', onFail);
  await context.setOffline(false);

  // --- a phone with a notch above and a gesture bar below ----------------------------------
  const notch = { top: 40, bottom: 30, left: 0, right: 0 };
  const emulated = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch }).then(() => true, () => false);
  if (emulated) {
    await page.reload();
    await started();
    await page.waitForTimeout(500);
    const bar = await probe('HUD/TopBar');
    const foot = await probe('HUD/Footer');
    const k = Math.min(PHONE.width / 1080, (PHONE.height - notch.top - notch.bottom) / 1920);
    const top = bar.y - bar.h / 2;
    const bottom = PHONE.height - (foot.y + foot.h / 2);
    check(Math.abs(top - (notch.top + 12 * k)) < 1.5 && Math.abs(bottom - (notch.bottom + 12 * k)) < 1.5,
      `under a ${notch.top} px notch and a ${notch.bottom} px bar the top bar starts ${top.toFixed(1)} px down ` +
      `and the footer ends ${bottom.toFixed(1)} px up`);
    await page.screenshot({ path: path.join(shots, 'safe-area.png') });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});
  } else {
    console.log('skip this Chromium cannot emulate a notch (Emulation.setSafeAreaInsetsOverride)');
  }
  check(problems.length === 0, `no script errors${problems.length ? ': ' + problems.join(' | ') : ''}`);
} catch (e) {
  check(false, `the site test ran to the end (${e.message})`);
} finally {
  if (context) await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  if (next) fs.rmSync(next.dir, { recursive: true, force: true });
}
console.log(failures === 0 ? '\nsite test passed' : `\nsite test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
