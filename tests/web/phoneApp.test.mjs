// The page as a phone's web app, opened from a link (no user activation until the first tap):
// sound from the first tap, the screen kept awake during a ride only, a race paused when the
// phone is turned sideways, installable; offline from the second start; a new build taken on the
// next start with the progress kept. Run by make test-browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, appendFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { GamePage } from './gamePage.mjs';
import { pageDir, startPageServer } from './pageServer.mjs';
import { launchPhone, newProfileDir } from './phoneBrowser.mjs';

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
let server;
const temporary = [];
function profile() {
  const dir = newProfileDir();
  temporary.push(dir);
  return dir;
}

before(async () => {
  server = await startPageServer();
});

after(async () => {
  await server?.close();
  for (const dir of temporary) rmSync(dir, { recursive: true, force: true });
});

// Watches put into every page before its own script: what reaches the speakers goes to an
// analyser too (the loudest sample of its last window is the level), and each wake lock asked
// for, granted, refused and let go is logged.
function watchers() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const ctx = this.context;
      if (!ctx.testAnalyser) ctx.testAnalyser = ctx.createAnalyser();
      window.testAudio = ctx;
      connect.call(this, ctx.testAnalyser);
    }
    return result;
  };
  window.testAudioLevel = () => {
    const analyser = window.testAudio?.testAnalyser;
    if (!analyser) return 0;
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    return samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
  };
  window.testWakeLog = [];
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = async (type) => {
      testWakeLog.push('request');
      try {
        const lock = await request(type);
        lock.addEventListener('release', () => testWakeLog.push('released'));
        return lock;
      } catch (e) {
        testWakeLog.push(`refused: ${e.name}`);
        throw e;
      }
    };
  }
}

test('a phone opening the link hears the game from the first tap, keeps the screen awake only in a ride, and pauses sideways', async (t) => {
  const context = await launchPhone(profile());
  try {
    await context.addInitScript(watchers);
    const game = await GamePage.open(context, server.url);
    const audio = () => game.evaluate(() => Module.SDL2?.audioContext?.state);
    assert.equal(await game.evaluate(() => navigator.userActivation.hasBeenActive), false, 'opened with no user activation');
    assert.equal(await audio(), 'suspended', 'the browser holds the audio until a tap');

    await game.waitForScene('MainMenu', 60000);
    await game.tapThrough('Experience.I_Agree', 'MainMenuController.mainToStoreNext');
    assert.equal(await audio(), 'running', 'the first tap starts the audio');
    // Stopped from outside (a phone call takes the audio): it starts again by itself.
    await game.evaluate(() => Module.SDL2.audioContext.suspend());
    await game.waitFor(() => Module.SDL2.audioContext.state === 'running', 'the audio back after a suspension');
    assert.deepEqual(await game.evaluate(() => testWakeLog), [], 'no wake lock in the menus');

    await game.playToLevel1(t, { agreed: true });
    await game.waitFor(() => Module._flume_riding() === 1, 'the ride', 30000);
    await game.waitFor(() => testAudioLevel() > 0.001, 'sound from the speakers during the ride', 30000);
    await game.waitFor(() => testWakeLog.length > 0, 'a wake lock asked for in the ride');
    assert.deepEqual(await game.evaluate(() => testWakeLog), ['request'], 'one wake lock asked for, and granted');

    // Sideways: the page shows its notice and the race pauses; the wake lock goes.
    await game.page.setViewportSize({ width: 640, height: 360 });
    await game.waitFor(() => Module._flume_riding() === 0, 'the race paused sideways');
    await game.waitFor(() => testWakeLog.includes('released'), 'the wake lock let go');
    assert.equal(await game.evaluate(() => getComputedStyle(document.getElementById('rotate')).display), 'flex', 'the notice to turn the phone');
    // Upright again: the pause panel waits for the player.
    await game.page.setViewportSize({ width: 360, height: 640 });
    await game.framesPass(20);
    assert.equal(await game.riding(), 0, 'still paused once upright');
    assert.ok(await game.controlCentre('gameManager.Resume'), 'the pause panel shows');
    assert.equal((await game.evaluate(() => testWakeLog)).filter((e) => e === 'request').length, 1, 'no wake lock while paused');

    const { installabilityErrors } = await game.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'the page can be installed');
    assert.deepEqual(game.errors, [], 'no error in the console');
  } finally {
    await context.close();
  }
});

// Resolves once the service worker that waits (installed, not yet active) becomes the active
// one, as the browser tells through the DevTools protocol to the context's first tab (no page of
// the game's).
async function workerActivated(context) {
  const session = await context.newCDPSession(context.pages()[0]);
  const waiting = new Set();
  let resolve;
  const done = new Promise((r) => { resolve = r; });
  session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) {
      if (v.status === 'installed') waiting.add(v.versionId);
      else if (v.status === 'activated' && waiting.has(v.versionId)) resolve();
    }
  });
  await session.send('ServiceWorker.enable');
  return done.then(() => session.detach());
}

// The page's folder copied and built again with one file changed: a new build.
function newBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'flume-build-'));
  temporary.push(dir);
  cpSync(pageDir(), dir, { recursive: true });
  appendFileSync(join(dir, 'flume.js'), '\n// the next build\n');
  execFileSync('node', [join(sourceDir, 'scripts/web/build-page.mjs'), join(sourceDir, 'web'), dir], { stdio: 'ignore' });
  return JSON.parse(/"version":("[0-9a-f]+")/.exec(readFileSync(join(dir, 'flume-sw.js'), 'utf8'))[1]);
}

test('the game plays offline from the second start, and a new build is taken on the next start with the progress kept', async (t) => {
  const context = await launchPhone(profile());
  const kept = () => navigator.serviceWorker.getRegistration().then((r) => (r?.active?.state === 'activated' ? r.active.scriptURL : ''));
  try {
    // The first visit: some progress, and the build kept.
    let game = await GamePage.open(context, server.url, { script: 'set-int levels_0_1 1\nwait 1\n' });
    const first = await game.evaluate(() => Module.flumeStats.build);
    await game.storeSynced();
    await game.waitFor(kept, 'the build kept for offline play', 30000);

    // Offline, the player's own page reloaded: it starts and plays level 1.
    await context.setOffline(true);
    await game.evaluate(() => history.replaceState(null, '', '?fullscreen=0'));
    await game.reload();
    assert.equal(await game.prefInt('levels_0_1'), 1, 'the progress is there offline');
    await game.playToLevel1(t);
    await game.waitFor(() => Module._flume_riding() === 1, 'level 1 ridden offline', 30000);
    await context.setOffline(false);
    await game.page.close();

    // A new build on the host. The next start still runs the kept build and fetches the new one
    // in the background; the start after it runs the new build.
    const next = newBuild();
    server.serve(temporary.at(-1));
    game = await GamePage.open(context, server.url);
    assert.equal(await game.evaluate(() => Module.flumeStats.build), first, 'the kept build runs while the new one comes');
    await game.waitFor(() => navigator.serviceWorker.getRegistration().then((r) => !!r?.waiting), 'the new build fetched', 30000);
    // The app closed: once its page is gone, the new build's worker becomes the active one.
    const activated = workerActivated(context);
    await game.page.close();
    await activated;

    game = await GamePage.open(context, server.url);
    assert.equal(await game.evaluate(() => Module.flumeStats.build), next, 'the next start runs the new build');
    assert.equal(await game.prefInt('levels_0_1'), 1, 'with the progress kept');
    assert.deepEqual(await game.evaluate(() => caches.keys()), [`flume-${next}`], 'and only its files kept');
    assert.deepEqual(game.errors, [], 'no error in the console');
  } finally {
    server.serve(pageDir());
    await context.close();
  }
});
