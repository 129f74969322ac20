// The page's service worker: it keeps one build of the game (every file the page loads) in a
// cache named after the build, and serves the page from it, so that the game starts without a
// network. A new build (a new copy of this script, which names it) is fetched in the background
// by the browser, its files checked against the sizes and hashes it lists, and it takes over once
// no page of the old build is open: the next start. The saved progress lives in IndexedDB and is
// never touched here.
'use strict';

// Written in by the build (scripts/web/build-page.mjs): { version, files: [{ name, bytes, sha256 }] }.
var BUILD = /*@build*/ { version: 'unbuilt', files: [] };
var PREFIX = 'flume-';
var CACHE = PREFIX + BUILD.version;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return ('0' + b.toString(16)).slice(-2); }).join('');
}

// One file of this build, checked: a file of another build (the host changed while this one was
// being fetched) fails the install, which the browser tries again on a later visit.
function fetchChecked(file) {
  // Revalidated with the host: a copy the browser holds is taken only if it is still the host's.
  return fetch(new Request(file.name, { cache: 'no-cache' })).then(function (response) {
    if (!response.ok) throw new Error(file.name + ': ' + response.status);
    return response.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest('SHA-256', body).then(function (digest) {
        if (body.byteLength !== file.bytes || hex(digest) !== file.sha256)
          throw new Error(file.name + ' is not of build ' + BUILD.version);
        return response;
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(BUILD.files.map(function (file) {
      return fetchChecked(file).then(function (response) { return cache.put(file.name, response); });
    }));
  }));
});

// Once active, the caches of older builds go, and a first visit's page is served from here too.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page's address carries options (?fullscreen=0, a test's arguments): the page is one file.
  // A host's Vary header (Accept-Encoding) names what the browser adds below the page's reach.
  var options = { ignoreSearch: true, ignoreVary: true };
  var lookup = caches.open(CACHE).then(function (c) { return c.match(request.mode === 'navigate' ? 'index.html' : request, options); });
  event.respondWith(lookup.then(function (hit) { return hit || fetch(request); }));
});
