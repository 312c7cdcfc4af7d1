// The site's service worker: keeps every file of this version of the site
// (the build lists them below, with a version made from their contents) so
// that the page installs as an app and plays offline. Each version has a
// cache of its own and serves only from it: a page never mixes the files
// of two versions. A new version takes over once no page of the old one
// is open, or when a page at its goodbye asks it to.
'use strict';

const kVersion = '@VERSION@';
const kFiles = [@FILES@];
const kCache = 'wordskills-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('wordskills-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  }));
});
