// Keeps this build of the game for the next start and for play without a network. The page
// registers it after the first frame; it fetches the files then, from the browser's cache.
// A new build has a new version, and with it a new cache; the old one goes.
const VERSION = '@VERSION@';
const CACHE = `trelvex-${VERSION}`;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('trelvex-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network when there is one (a new build shows at once), else the kept
    // one, whatever the options after its '?'.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match('./', { ignoreSearch: true }))));
    return;
  }
  // The versioned files never change: the kept copy, and the network only for what is not
  // kept (the deployment's settings, a check's scripts).
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then(
    (kept) => kept || fetch(request)));
});
