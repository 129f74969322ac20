// Runs inside the game's module before main(): the browser's drivers for SDL, where the content and
// the font are, and the preference store's persistent folder (IndexedDB through IDBFS), read back
// before the game starts and written after every change and when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SDL_VIDEODRIVER = 'emscripten';
  ENV.SDL_AUDIODRIVER = 'emscripten';
  ENV.FLUME_CONTENT_DIR = '/content';
  ENV.XDG_DATA_HOME = '/save';

  var dir = '/save/flume';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('flume-store');
  FS.syncfs(true, function (err) {
    // A browser that refuses storage (private mode, storage off) still plays: the store then
    // starts empty and the game says so in its log.
    if (err) err_('flume: saved progress could not be read from the browser: ' + err);
    removeRunDependency('flume-store');
  });

  // One sync at a time (each is one IndexedDB transaction, atomic); changes made during a sync
  // get one more. Module.flumeStoreIdle() tells a test or the page that nothing is waiting.
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) err_('flume: saved progress could not be written to the browser: ' + err);
      if (again) sync();
      else if (Module.onStoreSynced) Module.onStoreSynced();
    });
  }
  Module.flumeSyncStore = sync;
  Module.flumeStoreIdle = function () { return !running && !again; };
  // A tab sent to the background may be closed or killed without another word.
  document.addEventListener('visibilitychange', function () { if (document.hidden) sync(); });
  window.addEventListener('pagehide', sync);
});
