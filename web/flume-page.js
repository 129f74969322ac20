// The phone page around the game: the canvas fitted to the screen in portrait (any phone from
// 9:16 to 9:21 sees all of the game), its pixel ratio held under a cap that keeps the frame rate,
// the loading bar, full screen on the first touch, and the options a test gives in the address
// (?args=--autoplay+--levels+1-1, ?script=<a scenario>, ?fast=1).
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var query = new URLSearchParams(location.search);

  // The game is drawn for a portrait phone: taller than 9:21 gets bands above and below, wider
  // than 9:16 (a tablet, a desktop window) bands at the sides; in between it fills the screen.
  var TALLEST = 21 / 9, WIDEST = 16 / 9;
  function fit() {
    var w = stage.clientWidth, h = stage.clientHeight;
    if (h / w > TALLEST) h = Math.floor(w * TALLEST);
    else if (h / w < WIDEST) w = Math.floor(h / WIDEST);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((stage.clientWidth - w) / 2) + 'px';
    canvas.style.top = Math.floor((stage.clientHeight - h) / 2) + 'px';
  }
  // Registered before the game's own resize handler, so that it sees the new size.
  window.addEventListener('resize', fit);
  fit();

  // The pixel ratio: the device's up to a cap. A phone's screen past ratio 2 shows little more
  // and costs a frame rate; when the frames still come slower than 30 a second for two seconds
  // running, the cap comes down (never below 1), and the game redraws at the new size.
  // An address that names a cap (?maxPixelRatio=1.5) holds it: the figures measure one ratio.
  var heldCap = Number(query.get('maxPixelRatio')) || 0;
  var cap = heldCap || 2;
  var FLOOR = 1, WANTED_FPS = 30;
  function pixelRatio() { return Math.max(Math.min(window.devicePixelRatio || 1, cap), Math.min(FLOOR, window.devicePixelRatio || 1)); }

  var stats = { firstFrameMs: null, pixelRatio: pixelRatio(), capSteps: 0, exitCode: null };
  var slowSeconds = 0, windowStart = 0, windowFrames = 0, settleUntil = 0;
  function watchFrames(now) {
    requestAnimationFrame(watchFrames);
    if (stats.firstFrameMs === null || document.hidden) { windowStart = now; windowFrames = 0; return; }
    ++windowFrames;
    if (now < settleUntil) { windowStart = now; windowFrames = 0; return; }
    if (now - windowStart < 1000) return;
    var fps = windowFrames * 1000 / (now - windowStart);
    windowStart = now;
    windowFrames = 0;
    slowSeconds = fps < WANTED_FPS ? slowSeconds + 1 : 0;
    if (slowSeconds >= 2 && pixelRatio() > FLOOR && !heldCap) {
      // A frame's cost grows with its pixels, the square of the ratio: one step near the ratio
      // that makes the rate, at most halving it.
      cap = Math.max(FLOOR, pixelRatio() * Math.min(0.9, Math.max(0.5, Math.sqrt(0.9 * fps / WANTED_FPS))));
      slowSeconds = 0;
      settleUntil = now + 1000;
      stats.pixelRatio = pixelRatio();
      ++stats.capSteps;
      window.dispatchEvent(new Event('resize'));
    }
  }
  requestAnimationFrame(watchFrames);

  // Full screen and portrait on the first touch (browsers allow both only from a gesture).
  var wantFullscreen = query.get('fullscreen') !== '0';
  function goFullscreen() {
    if (!wantFullscreen || document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () { /* refused: the page plays as it is */ });
  }
  canvas.addEventListener('touchend', goFullscreen, { passive: true });

  function setProgress(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text !== undefined) statusLine.textContent = text;
  }

  // A test passes the game's command line in the address; a scenario comes as its text.
  var args = (query.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
  var script = query.get('script');
  // The page is the game's window: the bot and a script are shown in it, never run headless.
  if ((script || args.indexOf('--autoplay') >= 0) && args.indexOf('--window') < 0) args.push('--window');

  var started = performance.now();
  window.Module = {
    canvas: canvas,
    arguments: script ? args.concat(['--script', '/tmp/page.scenario']) : args,
    preRun: [function () { if (script) FS.writeFile('/tmp/page.scenario', script); }],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    // "Downloading data... (loaded/total)" while the data comes, then "" when all is in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) setProgress(0.1 + 0.8 * Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text === '') setProgress(0.95, 'Starting…');
    },
    // Called by the game when its first frame is on the canvas.
    onFirstFrame: function () {
      stats.firstFrameMs = performance.now();
      setProgress(1);
      loading.classList.add('done');
      // Once faded out it leaves the page, so the browser no longer composites it over each frame.
      setTimeout(function () { if (loading.classList.contains('done')) loading.style.display = 'none'; }, 400);
      document.title = 'Flume';
    },
    // Called by the game when its run is over: the bot's or a script's end (0 success), or a
    // start that failed (the reason is in the console).
    onGameEnded: function (code) {
      stats.exitCode = code;
      if (stats.firstFrameMs === null) {
        setProgress(1, 'Flume could not start (exit code ' + code + '). Reload the page to try again.');
      }
    },
    onAbort: function (what) {
      setProgress(1, 'Flume stopped: ' + what + '. Reload the page to play again.');
      loading.classList.remove('done');
      loading.style.display = '';
    },
    // ?fast=1: the bot or a script plays as fast as the page can, drawing one frame in many
    // (the browser test's bot levels).
    flumeFastForward: query.get('fast') === '1',
    flumePixelRatio: pixelRatio,
    flumeStats: stats,
    flumeLoadStarted: started,
  };
  setProgress(0.05);
  window.addEventListener('error', function (e) {
    if (!stats.firstFrameMs) setProgress(1, 'Flume could not start: ' + e.message);
  });
})();
