// How much a PNG screenshot shows: the number of distinct colours and the share of the commonest.
// A blank or one-colour canvas has one colour at (nearly) all of the picture. Reads the 8-bit RGB
// and RGBA pictures a browser's screenshot gives.
import { decodePng } from '../../scripts/web/png.mjs';

export function pngStats(buffer) {
  const { width, height, channels, pixels } = decodePng(buffer);
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += channels) {
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const commonest = Math.max(...counts.values());
  return { width, height, colours: counts.size, commonestShare: commonest / (width * height) };
}
