// Makes the page's folder whole once the game is linked into it (flume.js, flume.wasm,
// flume.data) and its icons are drawn: the page's own files from web/ with the build's figures
// written in (the sizes the loading bar counts against, the build's version), the service worker
// with the list of the build's files, and a brotli and a gzip copy of each file that compresses,
// for a host that serves them precompressed (make serve-web does).
// Usage: node build-page.mjs WEB_DIR PAGE_DIR
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [webDir, pageDir] = process.argv.slice(2);
if (!webDir || !pageDir) {
  console.error('usage: node build-page.mjs WEB_DIR PAGE_DIR');
  process.exit(2);
}

// What the linker and the icon renderer put in the page's folder, and what is copied from web/.
const built = ['flume.js', 'flume.wasm', 'flume.data', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
  'apple-touch-icon.png', 'favicon-32.png'];
const templates = ['index.html', 'flume-page.js', 'flume.webmanifest', 'flume-sw.js'];
// Pictures are compressed already.
const compressible = (name) => !name.endsWith('.png');

const read = (dir, name) => {
  try {
    return readFileSync(join(dir, name));
  } catch (e) {
    throw new Error(`${name} is missing from ${dir}: build the page with make web (${e.code})`);
  }
};
const files = new Map(built.map((n) => [n, read(pageDir, n)]));
const sources = new Map(templates.map((n) => [n, read(webDir, n)]));

// The build's version: a hash of everything it is made of.
const whole = createHash('sha256');
for (const [name, body] of [...files, ...sources]) whole.update(name).update('\0').update(body).update('\0');
const version = whole.digest('hex').slice(0, 12);

// A placeholder comment and the value after it, up to the end of its line, replaced.
function fill(text, marker, value) {
  const at = text.indexOf(`/*@${marker}*/`);
  if (at < 0) throw new Error(`no /*@${marker}*/ in the page's source`);
  const end = text.indexOf('\n', at);
  const line = text.slice(at, end);
  const tail = line.endsWith(';') ? ';' : line.endsWith(',') ? ',' : '';
  return text.slice(0, at) + JSON.stringify(value) + tail + text.slice(end);
}

files.set('index.html', sources.get('index.html'));
files.set('flume.webmanifest', sources.get('flume.webmanifest'));
files.set('flume-page.js', Buffer.from(fill(sources.get('flume-page.js').toString(), 'build', {
  version,
  bytes: { 'flume.wasm': files.get('flume.wasm').length, 'flume.data': files.get('flume.data').length },
})));
const list = [...files].map(([name, body]) => ({ name, bytes: body.length, sha256: createHash('sha256').update(body).digest('hex') }));
files.set('flume-sw.js', Buffer.from(fill(sources.get('flume-sw.js').toString(), 'build', { version, files: list })));

for (const [name, body] of files) {
  if (templates.includes(name)) writeFileSync(join(pageDir, name), body);
  if (!compressible(name)) continue;
  writeFileSync(join(pageDir, name + '.br'), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  writeFileSync(join(pageDir, name + '.gz'), gzipSync(body, { level: 9 }));
}
console.log(`build-page: build ${version} in ${pageDir}`);
