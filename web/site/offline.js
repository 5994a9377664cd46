// Keeps the page's files so that it opens and works offline once loaded. The
// network comes first, so a new build is always taken when it can be reached.
const cacheName = "cutimage";
const pageFiles = ["./", "index.html", "style.css", "page.js", "texts.js", "sheet-editor.js", "unsaved-store.js",
                   "cutimage-api.js", "cutimage-worker.js",
                   "cutimage-module.js", "cutimage-module.wasm", "fflate.js"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      const copy = response.clone();
      if (response.ok) caches.open(cacheName).then((cache) => cache.put(event.request, copy));
      return response;
    })
    .catch(() => caches.match(event.request)));
});
