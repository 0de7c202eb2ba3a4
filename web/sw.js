// The service worker: keeps this build of the game for offline play. make-sw.py fills in the
// build's files and a name made from their contents, so a new build is a new cache: it is fetched
// whole on the next visit and the old one is dropped once it is ready.
"use strict";
var CACHE = "timberstrike-@BUILD@";
var FILES = @FILES@;

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      return cache.addAll(FILES.map(function (f) {
        return new Request(f, { cache: "reload" });
      }));
    }).then(function () {
      return self.skipWaiting();
    }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (n) {
        return n.indexOf("timberstrike-") === 0 && n !== CACHE;
      }).map(function (n) {
        return caches.delete(n);
      }));
    }).then(function () {
      return self.clients.claim();
    }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any address of its folder (?seed=1 and the like) is index.html.
  var isPage = request.mode === "navigate";
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(isPage ? "index.html" : request, { ignoreSearch: isPage }).then(
        function (hit) {
          return hit || fetch(request);
        });
    }));
});
