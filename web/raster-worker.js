// Rasterises the game's pictures for the page (web/pre.js asks, src/platform/sdl/PictureQueue.cpp
// receives): one SVG per message, sent back as its ARGB8888 pixels with the time it took.
"use strict";
var pending = [];
var ready = false;

function make(job) {
  var M = self.Module;
  var start = performance.now();
  var svg = M._malloc(job.svg.length);
  M.HEAPU8.set(job.svg, svg);
  var at = M._ts_raster_svg(svg, job.svg.length, job.w, job.h);
  M._free(svg);
  var pixels = at ? M.HEAPU8.slice(at, at + job.w * job.h * 4) : null;
  var seconds = (performance.now() - start) / 1000;
  self.postMessage({ cache: job.cache, id: job.id, w: job.w, h: job.h, pixels: pixels, seconds: seconds },
    pixels ? [pixels.buffer] : []);
}

self.Module = {
  onRuntimeInitialized: function () {
    ready = true;
    pending.forEach(make);
    pending = [];
  },
};
self.onmessage = function (e) {
  if (ready) make(e.data);
  else pending.push(e.data);
};
importScripts("timberstrike_raster.js");
