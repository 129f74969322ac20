// The browser build's figures (make bench-web), printed as make bench prints its own: one line a
// figure, "name: value, target: holds" (or "falls short", "reported"). Needs the page (make web),
// Chromium and its driver (scripts/install-web-deps --browser), and the desktop's Release build for
// the comparisons (FLUME_NATIVE_BINARY, built by make bench-web).
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { GamePage } from '../../tests/web/gamePage.mjs';
import { pageDir, startPageServer } from '../../tests/web/pageServer.mjs';
import { launchPhone, newProfileDir, phone } from '../../tests/web/phoneBrowser.mjs';

const dir = pageDir();
const nativeBinary = process.env.FLUME_NATIVE_BINARY;
const nodeRunner = process.env.FLUME_NODE_RUNNER;
const lines = [];
let failed = false;

function figure(name, text, holds) {
  const verdict = holds === undefined ? 'reported' : holds ? 'holds' : 'falls short';
  const line = `${name}: ${text}: ${verdict}`;
  lines.push(line);
  console.error(line);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const kb = (bytes) => Math.round(bytes / 1e3) + ' KB';

// The same stretch of level 1 on both sides: started at once (no ads), the bot at the controls
// for a while, then the run ends while the level is still going. Its last line gives the split of
// a frame over its last half second.
const LEVEL_STRETCH = `ads fill off
set-int Level_Number 1
load GamePlay
until-scene GamePlay 10
wait 0.6
press gameManager.OK_Objective
until-active HUD 5
bot on
wait 12
`;

// "player: 900 frames; lately 16.9 ms a frame: update 0.1, physics 0.05, render 0.4, swap 16 ms"
function frameSplit(line) {
  const m = /update ([\d.]+), physics ([\d.]+), render ([\d.]+), swap ([\d.]+) ms/.exec(line || '');
  if (!m) throw new Error(`no frame split in: ${line}`);
  const [update, physics] = m.slice(1).map(Number);
  return { update, physics };
}
const ms = (x) => x.toFixed(2);

// A good phone network, as the browser emulates it: 9 Mbit/s down, 1.5 up, 170 ms a round trip.
const PHONE_NETWORK = { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };

// The bytes a page took over the network (as sent, compressed) up to now, by file.
function countDownloads(cdp) {
  const urls = new Map(), bytes = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, new URL(e.request.url).pathname.replace(/^.*\//, '') || 'index.html'));
  cdp.on('Network.loadingFinished', (e) => {
    const name = urls.get(e.requestId) ?? '?';
    bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
  });
  return bytes;
}

async function withPhone(query, viewport, fn, prepare) {
  const profile = newProfileDir();
  const context = await launchPhone(profile, viewport);
  try {
    const game = await GamePage.open(context, server.url, query, { prepare });
    return await fn(game);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await startPageServer(dir);
try {
  // Over the phone network, a first visit (a fresh profile each time): the bytes that came before
  // the first frame and the time from the navigation to it.
  const visits = [];
  for (let i = 0; i < 3; ++i) {
    let bytes;
    const firstFrame = await withPhone({}, phone, (g) => g.evaluate(() => Module.flumeStats.firstFrameMs), async (cdp) => {
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
      bytes = countDownloads(cdp);
    });
    visits.push({ firstFrame, bytes: new Map(bytes) });
  }
  const byFirstFrame = [...visits].sort((a, b) => a.firstFrame - b.firstFrame);
  const middle = byFirstFrame[Math.floor(visits.length / 2)];
  const total = [...middle.bytes.values()].reduce((a, b) => a + b, 0);
  const largest = [...middle.bytes].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([n, b]) => `${n} ${kb(b)}`).join(', ');
  figure('download', `${mb(total)} before the first frame (${largest}), target <= 1.2 MB`, total <= 1.2e6);
  figure('first frame over a phone network', `${Math.round(middle.firstFrame)} ms (median of ${visits.length}; 9 Mbit/s down, 170 ms round trips), target <= 3000 ms`,
    middle.firstFrame <= 3000);

  // Load: from the page's navigation to its first drawn frame, a fresh profile each time.
  const loads = [];
  for (let i = 0; i < 5; ++i)
    loads.push(await withPhone({}, phone, (g) => g.evaluate(() => Module.flumeStats.firstFrameMs)));
  figure('page load', `${Math.round(median(loads))} ms to the first frame (median of 5 on 127.0.0.1), target <= 2000 ms`, median(loads) <= 2000);

  // Frame rate and the game's own work, during level 1 at 360x640, ratio 3: the page's frames
  // are counted over five seconds of the bot's ride, once the pixel-ratio cap has settled.
  const run = await withPhone({ script: LEVEL_STRETCH }, phone, async (game) => {
    await game.waitForControl('gameManager.Pause', 60000);
    await sleep(2500);
    const fps = await game.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = (now) => {
        if (now - start >= 5000) resolve((frames * 1000) / (now - start));
        else { ++frames; requestAnimationFrame(tick); }
      };
      requestAnimationFrame(tick);
    }));
    // The page's own figures for the last half second of that ride.
    const [ratio, times] = await game.evaluate(() => [Module.flumeStats.pixelRatio,
      Module.ccall('flume_frame_times', 'string', [], [])]);
    const [update, physics] = times.split(' ').slice(1).map(Number);
    return { fps, ratio, split: { update, physics } };
  });
  figure('frame rate', `${run.fps.toFixed(1)} fps during level 1 at 360x640, device pixel ratio 3 (drawn at ${run.ratio.toFixed(2)}), target >= 30 fps`, run.fps >= 30);

  if (nativeBinary) {
    // The desktop's Release build on the same stretch, its window at the pixels the page drew.
    const stretch = join(mkdtempSync(join(tmpdir(), 'flume-bench-')), 'stretch.scenario');
    writeFileSync(stretch, LEVEL_STRETCH);
    const native = spawnSync(nativeBinary, ['--verbose', '--window', '--script', stretch, '--prefs', ':memory:',
      '--size', `${Math.round(phone.width * run.ratio)}x${Math.round(phone.height * run.ratio)}`],
      { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' } });
    rmSync(dirname(stretch), { recursive: true, force: true });
    const n = frameSplit((native.stdout + native.stderr).split('\n').find((l) => /player: \d+ frames/.test(l)));
    const b = run.split;
    // The same code on both sides: the update and the physics. (The draw calls are not compared:
    // the desktop's run on its software rasteriser, which draws as it is called, the page's only
    // hand them to the browser.)
    const logic = (b.update + b.physics) / (n.update + n.physics);
    figure('update and physics per frame', `${logic.toFixed(2)} x native (browser: update ${ms(b.update)}, physics ${ms(b.physics)} ms; ` +
      `native: ${ms(n.update)}, ${ms(n.physics)} ms), target <= 2 x`, logic <= 2);

    // The fifteen levels by the bot, headless: under node against the desktop's build.
    if (nodeRunner) {
      const time = (cmd, args) => {
        const t0 = process.hrtime.bigint();
        execFileSync(cmd, args, { stdio: 'ignore' });
        return Number(process.hrtime.bigint() - t0) / 1e9;
      };
      const headless = ['--headless', '--autoplay', '--prefs', ':memory:'];
      const tn = time('node', ['--no-experimental-fetch', nodeRunner, ...headless]);
      const td = time(nativeBinary, headless);
      figure('headless autoplay', `${tn.toFixed(2)} s under node vs ${td.toFixed(2)} s native for all fifteen levels (${(tn / td).toFixed(2)} x)`);
    }
  }
} catch (e) {
  console.error(`bench-web: ${e.message}`);
  failed = true;
} finally {
  await server.close();
}

console.log('\nFigures:');
for (const l of lines) console.log(l);
process.exit(failed ? 1 : 0);
