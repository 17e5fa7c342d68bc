// Debian's Chromium, headless, driven by playwright-core from the folder tests/web/driver.sh
// installs (VERDANT_NODE_MODULES), as a phone: 412x915 CSS pixels at a pixel ratio of 2.625, touch.
import { createRequire } from 'node:module';

const modules = process.env.VERDANT_NODE_MODULES;
if (!modules) {
  console.error(`${process.argv[1]}: VERDANT_NODE_MODULES is not set (run it through tests/web/run.sh)`);
  process.exit(2);
}
export const { chromium } = createRequire(`${modules}/x.js`)('playwright-core');
export const PHONE = { width: 412, height: 915 };

// A persistent profile in `profile`: the site's worker, caches and storage live there. The
// background-networking switches keep Chromium from calling home; its sandbox stays on unless
// we run as root, where it cannot start.
export function launchPhone(profile) {
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, chromiumSandbox: !isRoot,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: PHONE, hasTouch: true, isMobile: true, deviceScaleFactor: 2.625,
  });
}

// Resolves once the game has drawn its first frame.
export function gameStarted(page, timeout = 90000) {
  return page.waitForFunction(() => window.Module && Module.verdantPage && Module.verdantPage.firstFrameAt > 0,
    null, { timeout, polling: 50 });
}
