// The built page (FLUME_PAGE_DIR, from make web) served on 127.0.0.1 at a free port, as make
// serve-web serves it: the browser tests and the bench open the game from here.
import { stat } from 'node:fs/promises';
import { join } from 'node:path';

import { startPageServer as serve } from '../../scripts/web/serve-page.mjs';

export function pageDir() {
  const dir = process.env.FLUME_PAGE_DIR;
  if (!dir) throw new Error('FLUME_PAGE_DIR is not set: run this through make test-browser or make bench-web');
  return dir;
}

// Resolves to { url, sent, serve(dir), close() } (scripts/web/serve-page.mjs).
export async function startPageServer(dir = pageDir()) {
  await stat(join(dir, 'index.html')).catch(() => {
    throw new Error(`no page in ${dir}: build it with make web`);
  });
  return serve(dir);
}
