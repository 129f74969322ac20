// Debian's Chromium, headless, as a phone: a 360x640 screen at pixel ratio 3 with touch, driven
// through playwright-core (installed by scripts/install-web-deps --browser, which never downloads
// a browser of its own). The browser is found in FLUME_CHROMIUM or on PATH.
import { createRequire } from 'node:module';
import { accessSync, constants, mkdtempSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { homedir, tmpdir } from 'node:os';

export const phone = { width: 360, height: 640, deviceScaleFactor: 3 };

function webDeps() {
  if (process.env.FLUME_WEB_DEPS) return process.env.FLUME_WEB_DEPS;
  const cache = process.env.XDG_CACHE_HOME || join(homedir(), '.cache');
  return join(cache, 'flume-web');
}

function playwright() {
  const require = createRequire(join(webDeps(), 'node', 'package.json'));
  try {
    return require('playwright-core');
  } catch {
    throw new Error(`playwright-core is not in ${join(webDeps(), 'node')}: run scripts/install-web-deps --browser`);
  }
}

export function findChromium() {
  if (process.env.FLUME_CHROMIUM) return process.env.FLUME_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH: install it (scripts/install-web-deps --browser) or set FLUME_CHROMIUM');
}

// The machine has no network but the loopback: no background connections, no sign-in, no updates.
// WebGL2 is drawn by the software renderer (SwiftShader) through ANGLE.
const chromiumArgs = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--no-first-run', '--no-default-browser-check', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
];

export function newProfileDir() {
  return mkdtempSync(join(tmpdir(), 'flume-browser-'));
}

// A phone browser on the profile folder `profile` (kept between launches, as a phone keeps its
// storage). Resolves to the browser context; context.browserProcess is the Chromium process.
export async function launchPhone(profile, viewport = phone) {
  const { chromium } = playwright();
  const args = [...chromiumArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: { width: viewport.width, height: viewport.height },
    deviceScaleFactor: viewport.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  return context;
}
