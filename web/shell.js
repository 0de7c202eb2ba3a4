// The page around the game: checks what the browser can do, takes the one-tab lock, shows the
// download's progress, reads the options from the address, mounts the save folder and starts
// the game; offers the service worker for offline play. The game's own services live in pre.js.
(function () {
  "use strict";
  var overlay = document.getElementById("overlay");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var canvas = document.getElementById("canvas");
  var field = document.getElementById("field");

  function say(text, failed) {
    overlay.classList.remove("hidden");
    message.textContent = text;
    document.getElementById("bar").style.display = failed ? "none" : "";
  }

  // Tests read the game through the probe only when the address asks for it.
  var query = new URLSearchParams(location.search);

  function webglWorks() {
    try {
      var c = document.createElement("canvas");
      return !!(c.getContext("webgl2") || c.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("This browser cannot run Timber Strike: it has no WebAssembly. " +
        "Try a current Chrome, Firefox, Safari or Edge.", true);
    return;
  }
  if (!webglWorks()) {
    say("This browser cannot draw Timber Strike: WebGL is off or missing. " +
        "Turn on hardware acceleration, or try another browser.", true);
    return;
  }
  if (!window.indexedDB) {
    say("This browser keeps no site data here (private mode?), so progress could not be saved. " +
        "Open the game in a normal window.", true);
    return;
  }

  // Options from the address, each checked: ?seed=N&ads=both|first|second|none
  function gameArguments() {
    var args = [];
    var seed = query.get("seed");
    if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
    var ads = query.get("ads");
    if (ads !== null && /^(both|first|second|none)$/.test(ads)) args.push("--ads", ads);
    return args;
  }

  // The stand-in text field for the game's (src/platform/sdl/SdlEvents.cpp).
  var fieldShown = false;
  function showField(x, y, w, h, text, kind) {
    field.type = kind === "email" ? "email" : "text";
    field.inputMode = kind === "number" ? "numeric" : kind === "email" ? "email" : "text";
    field.autocomplete = kind === "email" ? "email" : "off";
    var r = canvas.getBoundingClientRect();
    field.style.left = r.left + x * r.width + "px";
    field.style.top = r.top + y * r.height + "px";
    field.style.width = Math.max(1, w * r.width) + "px";
    field.style.height = Math.max(1, h * r.height) + "px";
    field.value = text;
    field.style.display = "block";
    fieldShown = true;
    field.focus({ preventScroll: true });
  }
  function hideField() {
    fieldShown = false;
    field.style.display = "none";
    if (document.activeElement === field) field.blur();
  }
  // Its keys are its own: the game's key handlers would type each letter a second time.
  ["keydown", "keyup", "keypress"].forEach(function (type) {
    field.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === "keydown" && (e.key === "Enter" || e.key === "Escape")) {
        e.preventDefault();
        Module._ts_web_field_end(e.key === "Enter" ? 1 : 0);
      }
    });
  });
  field.addEventListener("input", function () {
    var s = field.value;
    var n = Module.lengthBytesUTF8(s) + 1;
    var p = Module._malloc(n);
    Module.stringToUTF8(s, p, n);
    Module._ts_web_field_text(p);
    Module._free(p);
  });
  field.addEventListener("blur", function () {
    if (fieldShown) Module._ts_web_field_end(0);
  });

  var Module = (window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    tsWeb: { showField: showField, hideField: hideField },
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      // The game's own log: warnings and errors are marked in the line itself.
      if (/\[error\]/.test(text)) console.error(text);
      else if (/\[warning\]/.test(text)) console.warn(text);
      else console.log(text);
    },
    setStatus: function (text) {
      // "Downloading data... (12/34)"
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = Math.min(100, (100 * m[1]) / m[2]) + "%";
    },
    onRuntimeInitialized: function () {
      Module.tsWeb.mountSave(function (err) {
        if (err) {
          say("Your saved progress could not be read (" + err + "). Reload to try again.", true);
          return;
        }
        fill.style.width = "100%";
        overlay.classList.add("hidden");
        canvas.focus();
        try {
          Module.callMain(Module.arguments);
        } catch (e) {
          if (e !== "unwind" && !(e && e.name === "ExitStatus")) throw e;
        }
        if (query.get("probe") === "1") {
          window.tsProbe = {
            state: function () {
              return JSON.parse(Module.UTF8ToString(Module._ts_probe_state()));
            },
            object: function (path) {
              var n = Module.lengthBytesUTF8(path) + 1;
              var p = Module._malloc(n);
              Module.stringToUTF8(path, p, n);
              var r = JSON.parse(Module.UTF8ToString(Module._ts_probe_object(p)));
              Module._free(p);
              return r;
            },
            persisted: function () {
              return Module.tsWeb.persisted();
            },
            frames: function () {
              return JSON.parse(Module.UTF8ToString(Module._ts_probe_frames()));
            },
          };
        }
      });
    },
  });
  // A phone's back button is the game's back key (it closes what is open) rather than a step out
  // of the page: one history entry of our own is put back every time it is used.
  function backKey() {
    ["keydown", "keyup"].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, {
        key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true,
      }));
    });
  }
  if (window.history && history.pushState) {
    history.replaceState({ timberstrike: "base" }, "");
    history.pushState({ timberstrike: "game" }, "");
    window.addEventListener("popstate", function () {
      history.pushState({ timberstrike: "game" }, "");
      if (Module.calledRun) backKey();
    });
  }

  window.addEventListener("error", function (e) {
    say("Timber Strike stopped on an error: " + (e.message || e) + ". Reload the page to play on.",
        true);
  });

  function start() {
    say("Loading…");
    var script = document.createElement("script");
    script.src = "timberstrike.js";
    script.onerror = function () {
      say("The game could not be downloaded. Check the connection and reload.", true);
    };
    document.body.appendChild(script);
  }

  // One tab plays a save: a second one is told so and writes nothing, and starts the game once
  // the other has closed (a page that is reloading lets go of the lock a moment later, too).
  function playHere() {
    start();
    // Held for as long as the page lives.
    return new Promise(function () {});
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("timberstrike-save", { ifAvailable: true }, function (lock) {
      if (lock) return playHere();
      say("Timber Strike is already open in another tab or window. Play there, or close it: " +
          "the game starts here then.", true);
      navigator.locks.request("timberstrike-save", playHere);
      return undefined;
    });
  } else {
    start();
  }

  // Offline play and installing: the service worker caches this build.
  if ("serviceWorker" in navigator && (location.protocol === "https:" ||
      location.hostname === "localhost" || location.hostname === "127.0.0.1")) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Timber Strike: offline play is not available:", e);
      });
    });
  }
})();
