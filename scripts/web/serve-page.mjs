// Serves the built page as a static host should: the brotli or gzip copy of a file when the
// browser takes it (with its Content-Encoding), .wasm as application/wasm so that the browser
// compiles it while it arrives, and revalidation by ETag (no file name carries its version, so
// every file is checked with the host, and an unchanged one costs a 304). make serve-web runs it;
// the browser tests and the bench start it on a free port.
// Usage: node serve-page.mjs PAGE_DIR [PORT [HOST]]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file to send for `file` to a browser that accepts `accepted`: the first precompressed copy
// it takes, else the file itself.
async function pick(file, accepted) {
  const takes = (accepted || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [encoding, suffix] of encodings) {
    if (!takes.includes(encoding)) continue;
    const info = await stat(file + suffix).catch(() => null);
    if (info?.isFile()) return { path: file + suffix, encoding, info };
  }
  const info = await stat(file).catch(() => null);
  return info?.isFile() ? { path: file, encoding: null, info } : null;
}

// Resolves to { url, close(), serve(dir) }; serve(dir) switches the folder served (a test's new
// build); sent.bytes counts the bytes of the bodies sent.
export async function startPageServer(dir, { port = 0, host = '127.0.0.1' } = {}) {
  let root = resolve(dir);
  const sent = { bytes: 0 };
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(root + '/') || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(req.method === 'GET' || req.method === 'HEAD' ? 403 : 405).end();
      return;
    }
    const found = await pick(file, req.headers['accept-encoding']);
    if (!found) {
      res.writeHead(404).end();
      return;
    }
    const tag = `"${found.info.size.toString(36)}-${Math.floor(found.info.mtimeMs).toString(36)}${found.encoding ? '-' + found.encoding : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      return;
    }
    const body = await readFile(found.path).catch(() => null);
    if (!body) {
      res.writeHead(404).end();
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    sent.bytes += body.length;
    res.end(body);
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, done);
  });
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    sent,
    serve: (next) => { root = resolve(next); },
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve-page.mjs PAGE_DIR [PORT [HOST]]');
    process.exit(2);
  }
  await stat(join(dir, 'index.html')).catch(() => {
    console.error(`serve-page: no page in ${dir}: build it with make web`);
    process.exit(1);
  });
  const { url } = await startPageServer(dir, { port: Number(port), host });
  console.log(`Serving ${dir} on ${url} (Ctrl+C stops)`);
}
