// The page's service worker: the whole build in one cache, so that the game opens and plays with
// no network. One version serves a page from start to end: a new one waits, with its own cache
// filled, until the page restarts into it (or every window of the game has closed), and then the
// old cache goes. The saves are in IndexedDB, which no version touches.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'deeprun-@VERSION@-@BUILD@';
// Every file of the build with its SHA-256.
const FILES = [@FILES@];

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// A file as this build made it, or an error: a server or cache on the way may still have
// another build's copy (a deployment half done), and one such file would mix two versions.
async function fetchChecked(file, digest) {
  // Revalidated with the server, never taken from the browser's cache as it is.
  const response = await fetch(new Request(file, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (got !== digest) throw new Error(`${file} is not the one of version ${VERSION}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // All checked before any is kept; a failed install is tried again at the next visit.
      const responses = await Promise.all(FILES.map(([file, digest]) => fetchChecked(file, digest)));
      await Promise.all(responses.map((response, i) => cache.put(FILES[i][0], response)));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    // The first version has nothing to mix with, so it takes over at once.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('deeprun-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const kind = event.data && event.data.type;
  if (kind === 'activate') {
    self.skipWaiting();
  } else if (kind === 'version' && event.ports[0]) {
    event.ports[0].postMessage({ version: VERSION, cache: CACHE });
  }
});

const scope = new URL(self.registration.scope);
const page = new URL('index.html', scope).href;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page's files carry ?v= and the page its own options; the cache holds each file once.
  const start = request.mode === 'navigate' && url.pathname === scope.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(start ? page : request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
