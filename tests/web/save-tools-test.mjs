// The save tools in Debian's headless Chromium, as a player on a desktop browser uses them:
//   node tests/web/save-tools-test.mjs [BUILD_DIR]     (tests/web/run.sh installs the driver)
// Export downloads verdant-export-<UTC time>.txt and puts the same code on the clipboard; "Open a
// file" takes that file through the browser's file picker and asks with the code's level and
// gold, and so does "Paste a code"; a changed copy of it is refused with the reason. Exit code 0 when every check passed.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '../../scripts/web/serve.mjs'));
const modules = process.env.VERDANT_NODE_MODULES;
if (!modules) {
  console.error('save-tools-test: VERDANT_NODE_MODULES is not set (run tests/web/run.sh)');
  process.exit(2);
}
const { chromium } = createRequire(path.join(modules, 'x.js'))('playwright-core');
const buildDir = path.resolve(process.argv[2] || 'build-web');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const { server, url } = await startServer(buildDir, 0);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, chromiumSandbox: !isRoot, acceptDownloads: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 1,
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const probe = (p) => page.evaluate((p) => Module.verdantProbe(p), p);
  const click = async (p, what) => {
    const at = await probe(p);
    if (!check(at.found, `${what} is on the screen`)) throw new Error(`${p} not found`);
    await page.mouse.click(at.x, at.y);
    await page.waitForTimeout(700);  // the side panel slides for 0.35 s
  };
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
    null, { timeout: 90000 });
  await page.waitForTimeout(1500);

  await click('Footer/Right', 'the footer\'s right button');
  await click('RightPanel/Settings', 'the settings tab');
  await click('SettingsPage/SaveTools', 'the Save tools button');
  const exported = page.waitForEvent('download', { timeout: 10000 });
  await click('Panel/Export', 'the Export button');
  const download = await exported;
  const name = download.suggestedFilename();
  check(/^verdant-export-\d{8}T\d{6}Z\.txt$/.test(name), `Export downloads ${name}`);
  const file = path.join(profile, name);
  await download.saveAs(file);
  const code = fs.readFileSync(file, 'utf8');
  check(code.startsWith('VERDANT-SAVE.1.'), `the file holds a save code (${code.length} characters)`);
  const clip = await page.evaluate(() => navigator.clipboard.readText());
  check(clip === code, 'the same code is on the clipboard');
  check((await probe('Panel/Content')).text.includes(name), 'the dialog says the file was downloaded');
  await click('Panel/OK', 'the dialog\'s OK');

  const pick = async (bytes, what) => {
    const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
    await click('Panel/OpenFile', `the Open a file button (${what})`);
    await (await chooser).setFiles({ name: 'code.txt', mimeType: 'text/plain', buffer: Buffer.from(bytes) });
    await page.waitForTimeout(800);
    return (await probe('Panel/Content')).text;
  };
  const asked = await pick(code, 'the exported code');
  check(asked.includes('level 1') && asked.includes('2K'), `the picked code is offered with its level and gold: ${JSON.stringify(asked)}`);
  await click('Panel/Cancel', 'the dialog\'s close button');
  const changed = code.slice(0, 40) + (code[40] === 'A' ? 'B' : 'A') + code.slice(41);
  const refused = await pick(changed, 'a changed code');
  check(refused.includes('changed or damaged'), `a changed code is refused: ${JSON.stringify(refused)}`);
  await click('Panel/OK', 'the dialog\'s OK');
  // Pasted: the browser's clipboard, read after the press.
  await page.evaluate((c) => navigator.clipboard.writeText(c), code);
  await click('Panel/Paste', 'the Paste a code button');
  await page.waitForTimeout(500);
  const pasted = (await probe('Panel/Content')).text;
  check(pasted === asked, 'a pasted code is offered the same way');
  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);
} catch (e) {
  check(false, `the save tools run through: ${e.message}`);
} finally {
  if (context) await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
