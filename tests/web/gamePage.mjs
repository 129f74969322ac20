// The game's page in a phone browser, used as a player uses it: opened as a phone opens a link,
// real touches on the canvas at the places the game draws its controls (asked of the game through
// its page queries), the game's log read from the console. The page is asked through the DevTools
// protocol's own evaluation, which, unlike the driver's, is no user activation: the page has one
// only once a finger has touched it, as on a phone.
import { setTimeout as sleep } from 'node:timers/promises';

export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    this.errors = [];
    page.on('console', (m) => {
      this.log.push(m.text());
      if (m.type() === 'error') this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  // The page at `url` with the options `query`, in a new tab made by the browser itself
  // (Target.createTarget), as a link opens: no user activation comes with it. `prepare(cdp)` runs
  // on the new tab before it goes to the page (the bench's network emulation). Resolves once the
  // game's first frame is drawn.
  static async open(context, url, query = {}, { prepare } = {}) {
    const search = new URLSearchParams({ fullscreen: '0', ...query }).toString();
    const opener = context.pages()[0] ?? (await context.newPage());
    const session = await context.newCDPSession(opener);
    const opened = context.waitForEvent('page', { timeout: 30000 });
    await session.send('Target.createTarget', { url: 'about:blank' });
    const page = await opened;
    await session.detach();
    const game = new GamePage(page, await context.newCDPSession(page));
    if (prepare) await prepare(game.cdp);
    await game.cdp.send('Page.navigate', { url: `${url}?${search}` });
    await game.waitFor(() => window.Module?.flumeStats?.firstFrameMs != null, 'the first frame', 30000);
    return game;
  }

  // `fn(arg)` run in the page; resolves to its (JSON) value.
  async evaluate(fn, arg) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Resolves once `fn(arg)` is true in the page (asked every 50 ms; a page being reloaded is asked
  // again).
  async waitFor(fn, what, timeout = 20000, arg) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg).catch(() => false)) return;
      if (Date.now() > end)
        throw new Error(`waited ${timeout / 1000} s for ${what}; the game's last lines:\n${this.log.slice(-15).join('\n')}`);
      await sleep(50);
    }
  }

  async reload() {
    await this.page.reload();
    await this.waitFor(() => window.Module?.flumeStats?.firstFrameMs != null, 'the first frame after the reload', 30000);
  }

  async waitForLine(pattern, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
      const line = this.log.find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() > end)
        throw new Error(`no line like ${pattern} within ${timeout / 1000} s; last lines:\n${this.log.slice(-15).join('\n')}`);
      await sleep(50);
    }
  }

  scene() {
    return this.evaluate(() => Module.ccall('flume_active_scene', 'string', [], []));
  }

  async waitForScene(name, timeout = 20000) {
    try {
      await this.waitFor((n) => Module.ccall('flume_active_scene', 'string', [], []) === n, `scene ${name}`, timeout, name);
    } catch (e) {
      throw new Error(`${e.message}\n(the scene is ${await this.scene().catch(() => '?')})`);
    }
  }

  prefInt(key, missing = -1) {
    return this.evaluate(([k, m]) => Module.ccall('flume_pref_int', 'number', ['string', 'number'], [k, m]), [key, missing]);
  }

  // 1 while a ride runs (not paused, not over).
  riding() {
    return this.evaluate(() => Module._flume_riding());
  }

  // The centre of the control bound to `handler` in page coordinates, or null while none shows.
  // The handler "ad.close" names the close control of an open full-screen ad.
  async controlCentre(handler) {
    return this.evaluate((h) => {
      const text = h === 'ad.close' ? Module.ccall('flume_ad_close_rect', 'string', [], [])
        : Module.ccall('flume_control_rect', 'string', ['string'], [h]);
      if (!text) return null;
      const [x, y, w, hgt, sw, sh] = text.split(' ').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      // Screen pixels are y up from the bottom of the canvas.
      return { x: box.left + ((x + w / 2) / sw) * box.width, y: box.top + (1 - (y + hgt / 2) / sh) * box.height };
    }, handler);
  }

  async waitForControl(handler, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      const c = await this.controlCentre(handler);
      if (c) return c;
      if (Date.now() > end) throw new Error(`no control ${handler} on screen within ${timeout / 1000} s`);
      await sleep(50);
    }
  }

  frames() {
    return this.evaluate(() => Module.ccall('flume_frame_count', 'number', [], []));
  }

  // Resolves once the game has run `count` more frames: it has read what the page sent before.
  async framesPass(count = 2, timeout = 20000) {
    const target = (await this.frames()) + count;
    await this.waitFor((t) => Module.ccall('flume_frame_count', 'number', [], []) >= t, `${count} frames`, timeout, target);
  }

  // A finger's tap on the control once it holds still (a panel sliding in has arrived), through
  // the browser's touch events, then the frames the game takes to act on it.
  async tap(handler) {
    let c = await this.waitForControl(handler);
    for (;;) {
      await this.framesPass();
      const now = await this.waitForControl(handler);
      if (Math.abs(now.x - c.x) < 0.5 && Math.abs(now.y - c.y) < 0.5) break;
      c = now;
    }
    await this.page.touchscreen.tap(c.x, c.y);
    await this.framesPass();
  }

  // A tap on `handler` that leads to the control `next`; tapped again, as a player would, when
  // after some frames `next` has not shown and `handler` still shows. Resolves to the number of
  // taps it took, which should be one: the test tells of any more.
  async tapThrough(handler, next, frames = 15) {
    for (let taps = 1; ; ++taps) {
      await this.tap(handler);
      for (let i = 0; i < frames && !(await this.controlCentre(next)); ++i) await this.framesPass(1);
      if (await this.controlCentre(next)) return taps;
      if (taps === 3 || !(await this.controlCentre(handler))) {
        await this.waitForControl(next);
        return taps;
      }
    }
  }

  // Fingers put down one after another on the given controls (multi-touch: each stays down while
  // the next comes), then all lifted. `whileDown(n)` runs once the first n fingers are down.
  async hold(handlers, whileDown) {
    const points = [];
    for (const h of handlers) points.push(await this.waitForControl(h));
    const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i }));
    try {
      for (let n = 1; n <= touchPoints.length; ++n) {
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touchPoints.slice(0, n) });
        await whileDown(n);
      }
    } finally {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  }

  // Resolves once the virtual axis `name` reads `value`; the error names the value it read last.
  async waitForAxis(name, value, timeout = 20000) {
    try {
      await this.waitFor(([n, v]) => Module.ccall('flume_axis', 'number', ['string'], [n]) === v, `the axis ${name} at ${value}`, timeout, [name, value]);
    } catch {
      throw new Error(`the axis ${name} did not reach ${value} within ${timeout / 1000} s (it reads ${await this.axis(name)})`);
    }
  }

  axis(name) {
    return this.evaluate((n) => Module.ccall('flume_axis', 'number', ['string'], [n]), name);
  }

  // From the first start to level 1's race, by taps as a player makes them. A menu tap taken
  // again when it did nothing is told in the test's output (`t`, the test). `agreed`: the
  // consent dialog was answered already.
  async playToLevel1(t, { agreed = false } = {}) {
    await this.waitForScene('MainMenu', 60000);
    const menus = [['Experience.I_Agree', 'MainMenuController.mainToStoreNext'],
      ['MainMenuController.mainToStoreNext', 'StoreManager.Select'], ['StoreManager.Select', 'levelManager1.levelSetting(1)']];
    for (const [handler, next] of menus.slice(agreed ? 1 : 0)) {
      const taps = await this.tapThrough(handler, next);
      if (taps > 1) t.diagnostic(`${handler} took ${taps} taps`);
    }
    await this.tap('levelManager1.levelSetting(1)');
    await this.tap('levelManager1.Next');
    await this.waitForScene('GamePlay', 60000);
    // The interstitial of the level's start covers it until its close control is tapped.
    await this.tap('ad.close');
    await this.tap('gameManager.OK_Objective');
  }

  // Resolves once every change is in the browser's storage (no sync running or waiting).
  async storeSynced() {
    await this.waitFor(() => Module.flumeStoreIdle && Module.flumeStoreIdle(), 'the store to be synced', 10000);
  }
}
