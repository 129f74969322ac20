// The game's page in Debian's Chromium, headless, as a phone (360x640 at pixel ratio 3, touch):
// loading, the consent dialog, the menus and a level by taps; the bot's level 1 with the native
// result; progress kept across a reload and across a killed browser. Run by make test-browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { GamePage } from './gamePage.mjs';
import { startPageServer } from './pageServer.mjs';
import { launchPhone, newProfileDir } from './phoneBrowser.mjs';
import { pngStats } from './pngStats.mjs';
import { nativeLevelLine } from './nativeRun.mjs';

// The bot's level 1 runs at the fixed frame time, as on the desktop; fast=1 lets the page run
// many of its frames for each one it draws, so a software renderer does not stretch it into
// minutes. The frames and their result are the same.
const BOT_LEVEL_1 = { args: '--autoplay --levels 1-1', fast: '1' };
// Generous for two slow cores, where the bot's level 1 takes under half a minute.
const BOT_TIMEOUT = 120000;
const RESULT = /^level 1: /;

let server;
const profiles = [];
function profile() {
  const dir = newProfileDir();
  profiles.push(dir);
  return dir;
}

before(async () => {
  server = await startPageServer();
});

after(async () => {
  await server?.close();
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true });
});

test('a player taps through consent, PLAY and a level, and the level is drawn', async (t) => {
  const context = await launchPhone(profile());
  try {
    const game = await GamePage.open(context, server.url);
    const size = await game.evaluate(() => ({
      ratio: devicePixelRatio, css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
      pixels: [Module.canvas.width, Module.canvas.height], drawn: Module.flumePixelRatio(),
    }));
    assert.equal(size.ratio, 3, 'the phone emulation gives pixel ratio 3');
    assert.deepEqual(size.css, [360, 640], 'the canvas fills the 9:16 screen');
    assert.ok(size.drawn >= 1 && size.drawn <= 3, `drawn at a pixel ratio between 1 and the device's (${size.drawn})`);
    assert.deepEqual(size.pixels, [Math.floor(360 * size.drawn), Math.floor(640 * size.drawn)], 'the canvas has pixels for that ratio');

    await game.playToLevel1(t);

    // A finger on the left turn control, then a second on the right one while the first stays:
    // each finger reaches its own control (the latest press sets the lean); both lifted, none.
    await game.hold(['gameManager.RotationPlayerLeft(true)', 'gameManager.RotationPlayer(true)'],
      (fingers) => game.waitForAxis('Horizontal', fingers === 1 ? 1 : -1));
    await game.waitForAxis('Horizontal', 0);

    // The picture of the level in motion.
    const shot = await game.page.screenshot();
    writeFileSync(join(process.env.FLUME_PAGE_DIR, '..', 'browser-level.png'), shot);
    const stats = pngStats(shot);
    assert.ok(stats.colours > 200 && stats.commonestShare < 0.6,
      `the level's screenshot is not blank (${stats.colours} colours, ${(stats.commonestShare * 100).toFixed(0)} % one colour)`);
    assert.deepEqual(game.errors, [], 'no error in the console');
  } finally {
    await context.close();
  }
});

// Phones from 9:16 to 9:21 see the whole game on the whole screen; a taller screen gets bands
// above and below, a wider one (a tablet) at the sides. Every control stays on the canvas.
const screens = [
  { viewport: { width: 360, height: 760, deviceScaleFactor: 2 }, canvas: [360, 760] },
  { viewport: { width: 360, height: 840, deviceScaleFactor: 3 }, canvas: [360, 840] },
  { viewport: { width: 360, height: 900, deviceScaleFactor: 2 }, canvas: [360, 840] },
  { viewport: { width: 600, height: 800, deviceScaleFactor: 2 }, canvas: [450, 800] },
];
test('the canvas is fitted to every phone shape with its controls on it', async (t) => {
  for (const { viewport, canvas } of screens) {
    const context = await launchPhone(profile(), viewport);
    try {
      const game = await GamePage.open(context, server.url);
      const box = await game.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      const shape = `${viewport.width}x${viewport.height}`;
      assert.deepEqual([box.width, box.height], canvas, `the canvas at ${shape}`);
      assert.equal(box.left, Math.floor((viewport.width - canvas[0]) / 2), `centred across at ${shape}`);
      assert.equal(box.top, Math.floor((viewport.height - canvas[1]) / 2), `centred down at ${shape}`);
      await game.playToLevel1(t);
      for (const handler of ['gameManager.RotationPlayerLeft(true)', 'gameManager.RotationPlayer(true)', 'gameManager.Pause']) {
        const c = await game.waitForControl(handler);
        assert.ok(c.x > box.left && c.x < box.left + box.width && c.y > box.top && c.y < box.top + box.height,
          `${handler} is on the canvas at ${shape}`);
      }
    } finally {
      await context.close();
    }
  }
});

test("the bot's level 1 in the page gives the native result, and a reload keeps the progress", async () => {
  const native = nativeLevelLine();
  const context = await launchPhone(profile());
  try {
    const game = await GamePage.open(context, server.url, BOT_LEVEL_1);
    const line = await game.waitForLine(RESULT, BOT_TIMEOUT);
    assert.equal(line, native, 'the page finishes level 1 as the desktop does');
    await game.storeSynced();
    assert.equal(await game.prefInt('levels_0_1'), 1, 'level 2 is unlocked');

    // The player's own page reloaded: the address without the bot, so that only what was saved
    // can show level 2.
    await game.evaluate(() => history.replaceState(null, '', '?fullscreen=0'));
    await game.reload();
    assert.equal(await game.prefInt('levels_0_1'), 1, 'the reloaded page still has level 2 unlocked');
    assert.equal(await game.prefInt('Level_Number'), 2, 'and goes on at level 2');
  } finally {
    await context.close();
  }
});

// The browser process of a persistent profile: the one whose command line names the profile and
// that is no helper (helpers carry --type=).
function browserPid(dir) {
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let cmd;
    try { cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0'); } catch { continue; }
    if (cmd.some((a) => a === `--user-data-dir=${dir}`) && !cmd.some((a) => a.startsWith('--type='))) return Number(pid);
  }
  throw new Error(`no browser process for ${dir}`);
}

test('a killed browser keeps what was saved before the kill', async () => {
  const dir = profile();
  let context = await launchPhone(dir);
  try {
    const game = await GamePage.open(context, server.url, BOT_LEVEL_1);
    await game.waitForLine(RESULT, BOT_TIMEOUT);
    await game.storeSynced();
    process.kill(browserPid(dir), 'SIGKILL');
  } finally {
    // Gone after the kill; closed here too when the run failed before it, so that no browser
    // outlives the test.
    await context.close().catch(() => { /* the browser is gone */ });
  }
  await sleep(300);

  context = await launchPhone(dir);
  try {
    const again = await GamePage.open(context, server.url);
    assert.equal(await again.prefInt('levels_0_1'), 1, 'level 2 is still unlocked after the kill');
    assert.equal(await again.prefInt('Level_Number'), 2);
  } finally {
    await context.close();
  }
});
