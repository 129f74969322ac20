// The phone page around the game: the canvas fitted to the screen in portrait (any phone from
// 9:16 to 9:21 sees all of the game), its pixel ratio held under a cap that follows the frame
// rate, the download of the game with its loading bar, sound from the first tap, full screen on
// the first touch, a race paused when the phone is turned sideways, the screen kept awake during
// a ride, the build kept for offline play (web/flume-sw.js), and the options a test gives in the
// address (?args=--autoplay+--levels+1-1, ?script=<a scenario>, ?fast=1).
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var query = new URLSearchParams(location.search);
  // The build's figures, written in by scripts/web/build-page.mjs: its version and the sizes of
  // the files the loading bar counts.
  var BUILD = /*@build*/ { version: 'unbuilt', bytes: {} };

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

  // The pixel ratio: the device's up to a cap. It starts at 2 (past that a phone's screen shows
  // little more and costs frame rate); when the frames come slower than 30 a second for two
  // seconds running, the cap comes down (never below 1), and when they come at 50 or more for a
  // while it goes up again a step, up to the device's ratio. A rise that is undone within ten
  // seconds doubles the wait before the next one, so that the ratio settles rather than flickers.
  // An address that names a cap (?maxPixelRatio=1.5) holds it: the figures measure one ratio.
  var heldCap = Number(query.get('maxPixelRatio')) || 0;
  var cap = heldCap || 2;
  var FLOOR = 1, WANTED_FPS = 30, ROOMY_FPS = 50, RISE = 1.25;
  function deviceRatio() { return window.devicePixelRatio || 1; }
  function pixelRatio() { return Math.max(Math.min(deviceRatio(), cap), Math.min(FLOOR, deviceRatio())); }

  var stats = { firstFrameMs: null, pixelRatio: pixelRatio(), capSteps: 0, exitCode: null, stopped: false, build: BUILD.version };
  var slowSeconds = 0, roomySeconds = 0, riseWait = 3, lastRise = -Infinity;
  var windowStart = 0, windowFrames = 0, settleUntil = 0;
  function setCap(value, now) {
    cap = value;
    slowSeconds = roomySeconds = 0;
    settleUntil = now + 1000;
    stats.pixelRatio = pixelRatio();
    ++stats.capSteps;
    window.dispatchEvent(new Event('resize'));
  }
  function watchFrames(now) {
    requestAnimationFrame(watchFrames);
    if (stats.firstFrameMs === null) return;
    updateWakeLock();
    if (document.hidden) { windowStart = now; windowFrames = 0; return; }
    ++windowFrames;
    if (now < settleUntil) { windowStart = now; windowFrames = 0; return; }
    if (now - windowStart < 1000) return;
    var fps = windowFrames * 1000 / (now - windowStart);
    windowStart = now;
    windowFrames = 0;
    slowSeconds = fps < WANTED_FPS ? slowSeconds + 1 : 0;
    roomySeconds = fps >= ROOMY_FPS ? roomySeconds + 1 : 0;
    if (heldCap) return;
    if (slowSeconds >= 2 && pixelRatio() > FLOOR) {
      if (now - lastRise < 10000) riseWait = Math.min(riseWait * 2, 120);
      // A frame's cost grows with its pixels, the square of the ratio: one step near the ratio
      // that makes the rate, at most halving it.
      setCap(Math.max(FLOOR, pixelRatio() * Math.min(0.9, Math.max(0.5, Math.sqrt(0.9 * fps / WANTED_FPS)))), now);
    } else if (roomySeconds >= riseWait && pixelRatio() < deviceRatio()) {
      lastRise = now;
      setCap(Math.min(deviceRatio(), pixelRatio() * RISE), now);
    }
  }
  requestAnimationFrame(watchFrames);

  // Sound from the first tap: the browser lets the audio start only in a user activation, which a
  // touch's start is not (its end is), and the game cancels touches, so no mouse event follows.
  // SDL keeps its audio in Module.SDL2.audioContext. Tried again whenever the page comes back and
  // whenever the audio was stopped (a phone call): the next tap starts it if the browser refused.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function resumeAudio() {
    var ctx = audioContext();
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed') return;
    if (!ctx.flumeWatched) {
      ctx.flumeWatched = true;
      ctx.addEventListener('statechange', function () { if (!document.hidden) resumeAudio(); });
    }
    ctx.resume().catch(function () { /* refused until the next activation */ });
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () { if (!document.hidden) resumeAudio(); });

  // A phone held sideways shows "Turn your phone upright" (index.html) over the game: a race
  // pauses as it does in a hidden tab, and its pause panel waits when the phone comes back.
  var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)');
  function turned() {
    if (sideways.matches && stats.firstFrameMs !== null && !stats.stopped) Module._flume_page_hidden();
    updateWakeLock();
  }
  if (sideways.addEventListener) sideways.addEventListener('change', turned);
  else sideways.addListener(turned);

  // The screen is kept awake during a ride only: let go when it pauses or ends, in the menus, and
  // when the page is hidden (where the browser lets go by itself) or the phone is sideways.
  var wakeLock = null, wakeAsked = false, wakeRefused = false;
  function riding() {
    return stats.firstFrameMs !== null && stats.exitCode === null && !stats.stopped && !document.hidden &&
      !sideways.matches && Module._flume_riding() === 1;
  }
  function updateWakeLock() {
    if (!navigator.wakeLock || wakeAsked) return;
    var want = riding();
    if (want && !wakeLock && !wakeRefused) {
      wakeAsked = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeAsked = false;
        wakeLock = lock;
        lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
      }, function () {
        // Refused (a browser setting, a battery saver): asked again once the page comes back.
        wakeAsked = false;
        wakeRefused = true;
      });
    } else if (!want && wakeLock) {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () { /* already let go */ });
    }
  }
  document.addEventListener('visibilitychange', function () { if (!document.hidden) wakeRefused = false; });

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

  // The game's wasm and data, fetched at once by the page, each counted as it arrives against its
  // size: the loading bar shows the real download. The wasm is compiled while it comes; the
  // game's script (preloaded by index.html) runs once the data is in.
  var loaded = { 'flume.wasm': 0, 'flume.data': 0 };
  function showDownload() {
    var total = 0, got = 0;
    for (var name in loaded) {
      var size = BUILD.bytes[name] || loaded[name];
      total += size;
      got += Math.min(loaded[name], size);
    }
    setProgress(0.05 + 0.9 * (total ? got / total : 0), 'Loading…');
  }
  function failed(what) {
    setProgress(1, 'Flume could not be downloaded (' + what + '). Check the connection and reload the page.');
  }
  // A response whose body is read as it arrives, counted into `loaded`.
  function download(name, type) {
    return fetch(name, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      var reader = response.body.getReader();
      var body = new ReadableStream({
        start: function (controller) {
          function pump() {
            return reader.read().then(function (part) {
              if (part.done) return controller.close();
              loaded[name] += part.value.byteLength;
              showDownload();
              controller.enqueue(part.value);
              return pump();
            });
          }
          pump().catch(function (e) { controller.error(e); });
        },
      });
      return new Response(body, { headers: { 'Content-Type': type } });
    });
  }
  var wasm = download('flume.wasm', 'application/wasm');
  var data = download('flume.data', 'application/octet-stream').then(function (r) { return r.arrayBuffer(); });
  wasm.catch(function (e) { failed(e.message); });
  data.then(function (buffer) {
    Module.flumeData = buffer;
    var game = document.createElement('script');
    game.src = 'flume.js';
    game.onerror = function () { failed('flume.js'); };
    document.body.appendChild(game);
  }, function (e) { failed(e.message); });

  // After the first frame, once the page has all it needs: the build kept for offline play.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('flume-sw.js').catch(function (e) {
      console.warn('flume: the game cannot be kept for offline play here: ' + e.message);
    });
  }

  var started = performance.now();
  window.Module = {
    canvas: canvas,
    arguments: script ? args.concat(['--script', '/tmp/page.scenario']) : args,
    preRun: [function () { if (script) FS.writeFile('/tmp/page.scenario', script); }],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    // The data, fetched by the page above, handed to the game's loader.
    getPreloadedPackage: function () {
      var buffer = Module.flumeData;
      Module.flumeData = null;
      return buffer;
    },
    instantiateWasm: function (imports, receive) {
      wasm.then(function (response) {
        // A browser without compilation on arrival compiles the whole download.
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      }).then(function (result) {
        receive(result.instance, result.module);
      }, function (e) {
        setProgress(1, 'Flume could not start: ' + e.message + '. Reload the page to try again.');
      });
      return {};
    },
    // "" once all is in and the game starts.
    setStatus: function (text) {
      if (text === '') setProgress(0.95, 'Starting…');
    },
    // Called by the game when its first frame is on the canvas.
    onFirstFrame: function () {
      stats.firstFrameMs = performance.now();
      setProgress(1);
      loading.classList.add('done');
      // Once faded out it leaves the page, so the browser no longer composites it over each frame.
      setTimeout(function () { if (loading.classList.contains('done')) loading.style.display = 'none'; }, 400);
      document.title = 'Flume';
      keepForOffline();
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
      stats.stopped = true;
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
