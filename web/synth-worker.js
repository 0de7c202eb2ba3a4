// Makes the game's sound clips for the page (web/pre.js asks, src/platform/audio/ClipMaker.cpp
// receives): one clip per message, in the order asked, each sent back as its WAV bytes.
"use strict";
var pending = [];
var ready = false;

function make(job) {
  var M = self.Module;
  var n = M.lengthBytesUTF8(job.name) + 1;
  var name = M._malloc(n);
  M.stringToUTF8(job.name, name, n);
  var size = M._malloc(4);
  var at = M._ts_synth_clip(name, job.length, size);
  var bytes = M.HEAPU8.slice(at, at + M.HEAP32[size >> 2]);
  M._free(size);
  M._free(name);
  self.postMessage({ maker: job.maker, index: job.index, bytes: bytes }, [bytes.buffer]);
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
importScripts("timberstrike_synth.js");
