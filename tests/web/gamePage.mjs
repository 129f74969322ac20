// The game's page in a phone browser, used as a player uses it: real touches on the canvas at the
// places the game draws its controls (asked of the game through its page queries), the game's log
// read from the console.
import { setTimeout as sleep } from 'node:timers/promises';

export class GamePage {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (m) => {
      this.log.push(m.text());
      if (m.type() === 'error') this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  static async open(context, url, query = {}) {
    const page = context.pages()[0] ?? (await context.newPage());
    const game = new GamePage(page);
    const search = new URLSearchParams({ fullscreen: '0', ...query }).toString();
    await page.goto(`${url}?${search}`);
    await game.waitFor(() => window.Module?.flumeStats?.firstFrameMs != null, 'the first frame', 30000);
    return game;
  }

  async waitFor(fn, what, timeout = 20000, arg) {
    try {
      await this.page.waitForFunction(fn, arg, { timeout, polling: 50 });
    } catch (e) {
      throw new Error(`waited ${timeout / 1000} s for ${what}; the game's last lines:\n${this.log.slice(-15).join('\n')}`);
    }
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
    return this.page.evaluate(() => Module.ccall('flume_active_scene', 'string', [], []));
  }

  async waitForScene(name, timeout = 20000) {
    try {
      await this.page.waitForFunction((n) => Module.ccall('flume_active_scene', 'string', [], []) === n, name, { timeout, polling: 50 });
    } catch {
      throw new Error(`waited ${timeout / 1000} s for scene ${name} in scene ${await this.scene().catch(() => '?')}; the game's last lines:\n${this.log.slice(-15).join('\n')}`);
    }
  }

  prefInt(key, missing = -1) {
    return this.page.evaluate(([k, m]) => Module.ccall('flume_pref_int', 'number', ['string', 'number'], [k, m]), [key, missing]);
  }

  // The centre of the control bound to `handler` in page coordinates, or null while none shows.
  // The handler "ad.close" names the close control of an open full-screen ad.
  async controlCentre(handler) {
    return this.page.evaluate((h) => {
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
    return this.page.evaluate(() => Module.ccall('flume_frame_count', 'number', [], []));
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
    const cdp = await this.page.context().newCDPSession(this.page);
    const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i }));
    try {
      for (let n = 1; n <= touchPoints.length; ++n) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touchPoints.slice(0, n) });
        await whileDown(n);
      }
    } finally {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
    }
  }

  // Resolves once the virtual axis `name` reads `value`; the error names the value it read last.
  async waitForAxis(name, value, timeout = 20000) {
    try {
      await this.page.waitForFunction(([n, v]) => Module.ccall('flume_axis', 'number', ['string'], [n]) === v, [name, value], { timeout, polling: 50 });
    } catch {
      throw new Error(`the axis ${name} did not reach ${value} within ${timeout / 1000} s (it reads ${await this.axis(name)})`);
    }
  }

  axis(name) {
    return this.page.evaluate((n) => Module.ccall('flume_axis', 'number', ['string'], [n]), name);
  }

  // Resolves once every change is in the browser's storage (no sync running or waiting).
  async storeSynced() {
    await this.waitFor(() => Module.flumeStoreIdle && Module.flumeStoreIdle(), 'the store to be synced', 10000);
  }
}
