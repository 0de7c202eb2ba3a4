// Runs inside the game's module, before it starts: the services the game's C++ asks the page
// for (src/platform/web/WebPage.cpp) as Module.tsWeb, and the save folder kept in IndexedDB.
// The page (shell.js) mounts the folder, then calls main.
Module.tsWeb = Module.tsWeb || {};

(function (web) {
  var SAVE = "/save";
  var syncing = false;
  var again = false;
  var waiters = [];

  // Reads the folder back from IndexedDB, then calls done(error or null).
  web.mountSave = function (done) {
    try {
      FS.mkdir(SAVE);
    } catch (e) {}
    FS.mount(IDBFS, {}, SAVE);
    FS.syncfs(true, function (err) {
      done(err || null);
    });
  };

  // Writes the folder to IndexedDB. A call during a write makes one more write after it, so the
  // last acknowledged state always lands.
  web.persist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("Timber Strike: the save could not be written to IndexedDB", err);
      if (again) {
        again = false;
        web.persist();
        return;
      }
      var w = waiters;
      waiters = [];
      w.forEach(function (f) {
        f();
      });
    });
  };

  // Resolves once every write asked for so far has reached IndexedDB.
  web.persisted = function () {
    return new Promise(function (resolve) {
      if (!syncing && !again) {
        resolve();
        return;
      }
      waiters.push(resolve);
    });
  };

  // Asks the synthesiser worker for a clip; its WAV bytes go to the maker that asked
  // (ts_web_clip_made), or nowhere once that maker is gone.
  var synth = null;
  web.makeClip = function (maker, index, name, length) {
    if (!synth) {
      synth = new Worker("synth-worker.js");
      synth.onmessage = function (e) {
        var m = e.data;
        var p = _malloc(m.bytes.length);
        HEAPU8.set(m.bytes, p);
        Module._ts_web_clip_made(m.maker, m.index, p, m.bytes.length);
        _free(p);
      };
    }
    synth.postMessage({ maker: maker, index: index, name: name, length: length });
  };

  // Asks the raster worker for a picture; its pixels go to the picture cache that asked
  // (ts_web_raster_done), or nowhere once that cache is gone.
  var rasters = null;
  web.raster = function (cache, id, svg, w, h) {
    if (!rasters) {
      rasters = new Worker("raster-worker.js");
      rasters.onmessage = function (e) {
        var m = e.data;
        var p = 0;
        if (m.pixels) {
          p = _malloc(m.pixels.length);
          HEAPU8.set(m.pixels, p);
        }
        Module._ts_web_raster_done(m.cache, m.id, p, m.w, m.h, m.seconds);
        if (p) _free(p);
      };
    }
    rasters.postMessage({ cache: cache, id: id, svg: svg, w: w, h: h }, [svg.buffer]);
  };

  // Hands a file of the game's file system to the player: the share sheet where the browser
  // shares files, else a download. The file is read now (the game may replace it next frame).
  web.offerFile = function (path, name) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return false;
    }
    var type = /\.png$/i.test(name) ? "image/png" : "application/octet-stream";
    var blob = new Blob([bytes], { type: type });
    var download = function () {
      var url = URL.createObjectURL(blob);
      var a = document.createElement("a");
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () {
        URL.revokeObjectURL(url);
      }, 10000);
    };
    try {
      var file = new File([blob], name, { type: type });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: "Timber Strike" }).catch(function (e) {
          if (e && e.name !== "AbortError") download();
        });
        return true;
      }
    } catch (e) {}
    download();
    return true;
  };
})(Module.tsWeb);
