// The page's icons, drawn by the game itself: the desktop build shows its splash screen (the title
// on the game's blue) headless and saves the frame; each icon is a square around the title, scaled
// down. A maskable icon leaves room round the title for the shape a phone cuts it to.
// Usage: node render-icons.mjs DESKTOP_GAME OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { decodePng, encodePng, squareAt } from './png.mjs';

const [game, outDir] = process.argv.slice(2);
if (!game || !outDir) {
  console.error('usage: node render-icons.mjs DESKTOP_GAME OUT_DIR');
  process.exit(2);
}

// The share of an icon's side the title spans; a maskable icon keeps it inside the middle circle.
const icons = [
  { file: 'icon-192.png', size: 192, span: 0.78 },
  { file: 'icon-512.png', size: 512, span: 0.78 },
  { file: 'icon-maskable-512.png', size: 512, span: 0.56 },
  { file: 'apple-touch-icon.png', size: 180, span: 0.78 },
  { file: 'favicon-32.png', size: 32, span: 0.92 },
];

const tmp = mkdtempSync(join(tmpdir(), 'flume-icons-'));
try {
  const shot = join(tmp, 'splash.png');
  execFileSync(game, ['--scene', 'Splash', '--prefs', ':memory:', '--size', '1024x1024', '--screenshot', shot, '--after', '0.02'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, stdio: ['ignore', 'ignore', 'inherit'] });
  const picture = decodePng(readFileSync(shot));

  // The title is the splash screen's yellow: its bounding box.
  const { width, height, channels, pixels } = picture;
  let x0 = width, x1 = -1, y0 = height, y1 = -1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * channels;
      if (pixels[i] > 200 && pixels[i + 1] > 170 && pixels[i + 2] < 120) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      }
    }
  }
  if (x1 < 0) throw new Error('the splash screen shows no title to make the icons of');
  const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  for (const { file, size, span } of icons) {
    const side = Math.min(width, height, Math.round((x1 - x0 + 1) / span));
    const left = Math.round(Math.min(Math.max(cx - side / 2, 0), width - side));
    // A little below the title's middle, so that the line under it shows too.
    const top = Math.round(Math.min(Math.max(cy - side * 0.42, 0), height - side));
    writeFileSync(join(outDir, file), encodePng(squareAt(picture, left, top, side, size)));
  }
} finally {
  rmSync(tmp, { recursive: true, force: true });
}
