// The desktop's result line for the bot's level 1, which the page must give too: from the native
// build (FLUME_NATIVE_BINARY, default build/flume), else from the browser build run under node.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';

export function nativeLevelLine(level = 1) {
  const range = `${level}-${level}`;
  const binary = process.env.FLUME_NATIVE_BINARY || resolve('build/flume');
  const run = existsSync(binary)
    ? [binary, ['--headless', '--autoplay', '--levels', range, '--prefs', ':memory:']]
    : ['node', ['--no-experimental-fetch', resolve('build-web/flume.js'), '--headless', '--autoplay', '--levels', range, '--prefs', ':memory:']];
  const out = execFileSync(run[0], run[1], { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith(`level ${level}: `));
  if (!line) throw new Error(`${run[0]} printed no result for level ${level}:\n${out}`);
  return line;
}
