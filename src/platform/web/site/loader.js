// The page's loader: it checks that the browser can run the game, downloads the game's code,
// its WebAssembly and its data with one progress bar over all their bytes, starts the game,
// offers a Retry when a download fails, registers the service worker that keeps the game for
// offline play, and tells the player when a new version is ready.
// index.html defines Module (the game's page hooks) and VERDANT_BUILD (the build's hashed file
// names and sizes, written by scripts/web/finish.mjs) before this runs.
(function () {
  'use strict';
  performance.mark('verdant-loader');
  var build = window.VERDANT_BUILD || { files: {}, sizes: {} };
  var nameOf = function (file) { return build.files[file] || file; };
  var fill = document.getElementById('fill');
  var stopped = false;

  var style = document.createElement('style');
  style.textContent =
    '.verdant-notice { position: fixed; left: 50%; transform: translateX(-50%); z-index: 10;' +
    ' bottom: calc(env(safe-area-inset-bottom, 0px) + 16px); display: flex; align-items: center; gap: 12px;' +
    ' padding: 10px 12px 10px 16px; border-radius: 14px; background: #2d5a27; color: #fff;' +
    ' font: 600 16px/1.3 sans-serif; box-shadow: 0 4px 16px rgba(0, 0, 0, 0.25); max-width: calc(100vw - 32px);' +
    ' box-sizing: border-box; white-space: nowrap; }' +
    '.verdant-notice button, #message button { font: 700 16px/1 sans-serif; border: 0; border-radius: 10px;' +
    ' padding: 10px 14px; background: #5bb450; color: #fff; cursor: pointer; pointer-events: auto; }' +
    '#loading .verdant-error { max-width: 320px; }';
  document.head.appendChild(style);

  // A message over the page, with an optional button.
  function tell(text, button, action) {
    var box = document.getElementById('message');
    box.textContent = '';
    var line = document.createElement('div');
    line.textContent = text;
    box.appendChild(line);
    if (button) {
      var b = document.createElement('button');
      b.textContent = button;
      b.addEventListener('click', action);
      box.appendChild(b);
    }
    box.style.display = 'flex';
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
  }

  function failed(what) {
    if (stopped) return;
    stopped = true;
    console.warn('verdant: ' + what);
    tell('The game could not be downloaded (' + what + '). Check the connection and try again.', 'Retry',
      function () { location.reload(); });
  }

  // --- what the browser must have ----------------------------------------------------------
  var missing = null;
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    missing = 'WebAssembly';
  } else {
    try {
      if (!window.indexedDB) missing = 'storage (IndexedDB)';
    } catch (e) {
      missing = 'storage (IndexedDB)';  // a browser that forbids site data throws here
    }
  }
  if (missing) {
    tell('Verdant cannot run in this browser: it needs ' + missing + ', which is not available here.');
    return;
  }
  // IndexedDB that is there but refuses to open (site data blocked): the game could not keep
  // anything, so it does not start.
  var storageReady = new Promise(function (resolve) {
    var open;
    try {
      open = indexedDB.open('verdant-storage-check');
    } catch (e) {
      resolve(false);
      return;
    }
    open.onsuccess = function () { open.result.close(); resolve(true); };
    open.onerror = function () { resolve(false); };
    open.onblocked = function () { resolve(true); };
  });

  // --- the downloads, every byte counted ---------------------------------------------------
  var expected = { 'verdant.js': 0, 'verdant.wasm': 0, 'verdant.data': 0 };
  var received = { 'verdant.js': 0, 'verdant.wasm': 0, 'verdant.data': 0 };
  function progress(file, n) {
    received[file] += n;
    var got = 0, all = 0;
    for (var f in expected) {
      var size = build.sizes[f] || expected[f] || received[f];
      all += size;
      got += Math.min(received[f], size);
    }
    if (fill && all > 0) fill.style.width = (100 * got / all).toFixed(1) + '%';
  }

  function fetchOk(file) {
    return fetch(nameOf(file)).then(function (response) {
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      // With compression the header gives the compressed size; the counted bytes are the plain ones.
      if (!build.sizes[file] && !response.headers.get('Content-Encoding')) {
        expected[file] = Number(response.headers.get('Content-Length')) || 0;
      }
      return response;
    }, function () {
      throw new Error(file + ': no answer');
    });
  }

  // A response's body as it arrives, counted; resolves to the whole body's bytes.
  function counted(file, response) {
    if (!response.body || typeof TransformStream !== 'function') {
      return response.arrayBuffer().then(function (buf) {
        progress(file, buf.byteLength);
        return buf;
      });
    }
    return new Response(response.body.pipeThrough(new TransformStream({
      transform: function (chunk, out) { progress(file, chunk.byteLength); out.enqueue(chunk); },
    }))).arrayBuffer();
  }

  // The WebAssembly is compiled as it arrives, before the game's code runs. It is compiled from
  // the download itself (its bytes counted on a copy of the stream), so that the browser keeps
  // the compiled code beside its cached copy and a later visit skips compiling.
  var wasmArrived;
  var wasmWhole = new Promise(function (resolve) { wasmArrived = resolve; });
  function compileBytes(bytes) {
    wasmArrived();
    return WebAssembly.compile(bytes);
  }
  var wasm = fetchOk('verdant.wasm').then(function (r) {
    if (!r.body || typeof TransformStream !== 'function' || !WebAssembly.compileStreaming) {
      return counted('verdant.wasm', r).then(compileBytes);
    }
    var copy = counted('verdant.wasm', r.clone());
    copy.then(function () { wasmArrived(); }, function () {});
    return WebAssembly.compileStreaming(r).catch(function (e) {
      // A server that does not call it application/wasm: compiled from the bytes instead.
      return copy.then(compileBytes, function () { throw e; });
    });
  });
  var data = fetchOk('verdant.data').then(function (r) { return counted('verdant.data', r); });
  var code = fetchOk('verdant.js').then(function (r) { return counted('verdant.js', r); })
    .then(function (buf) { return new TextDecoder().decode(buf); });
  wasm.then(function () { performance.mark('verdant-wasm-compiled'); },
    function (e) { failed(String(e && e.message || e)); });

  Module.instantiateWasm = function (imports, receive) {
    wasm.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        performance.mark('verdant-wasm-ready');
        receive(instance, module);
      });
    }).catch(function (e) {
      failed(String(e && e.message || e));
    });
    return {};
  };
  // The packages' bytes, by the name they are asked for, each handed over once.
  var packages = {};
  Module.getPreloadedPackage = function (name) {
    var p = packages[name] || null;
    delete packages[name];
    return p;
  };
  Module.locateFile = function (file) { return nameOf(file); };

  Promise.all([code, data, storageReady]).then(function (got) {
    if (stopped) return;
    if (!got[2]) {
      stopped = true;
      tell('Verdant cannot run in this browser: it needs storage (IndexedDB), which is blocked here.');
      return;
    }
    packages[nameOf('verdant.data')] = got[1];
    performance.mark('verdant-code-run');
    var script = document.createElement('script');
    script.textContent = got[0] + '\n//# sourceURL=' + nameOf('verdant.js');
    document.body.appendChild(script);
  }, function (e) {
    failed(e.message);
  });

  // --- the screen's safe area --------------------------------------------------------------
  // With viewport-fit=cover the canvas reaches under a phone's notch and system bars; the game
  // is told how far they reach (in its canvas's pixels) so its bars stay clear of them.
  var edges = document.createElement('div');
  edges.style.cssText = 'position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden;' +
    ' pointer-events: none; padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px)' +
    ' env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px);';
  document.body.appendChild(edges);
  var told = '';
  function tellSafeArea() {
    if (!Module._verdant_safe_area) return;
    var css = getComputedStyle(edges);
    var ratio = window.devicePixelRatio || 1;
    var px = [css.paddingTop, css.paddingRight, css.paddingBottom, css.paddingLeft].map(function (v) {
      return (parseFloat(v) || 0) * ratio;
    });
    if (px.join() === told) return;
    told = px.join();
    Module._verdant_safe_area(px[0], px[1], px[2], px[3]);
  }
  Module.postRun = [].concat(Module.postRun || [], tellSafeArea);
  window.addEventListener('resize', tellSafeArea);
  window.addEventListener('orientationchange', tellSafeArea);

  // --- the sounds, once the game is on the screen ------------------------------------------
  // They are a package of their own (a third of all the bytes), which no first frame needs and
  // no browser plays before the player's first touch; the game plays each one once it is in.
  var onScreen = new Promise(function (resolve) { Module.onFirstFrame = resolve; });
  var sounds = Promise.resolve();
  if (build.files['verdant-sounds.data']) {
    Module.verdantSoundsLater = true;
    var body = function (file, how) {
      return fetch(nameOf(file)).then(function (r) {
        if (!r.ok) throw new Error(file + ': HTTP ' + r.status);
        return r[how]();
      });
    };
    sounds = onScreen.then(function () {
      return Promise.all([body('verdant-sounds.js', 'text'), body('verdant-sounds.data', 'arrayBuffer')]);
    }).then(function (got) {
      packages[nameOf('verdant-sounds.data')] = got[1];
      // Run in the page's global scope, where it puts the files in place as it runs (and throws
      // here if it cannot).
      (0, eval)(got[0] + '\n//# sourceURL=' + nameOf('verdant-sounds.js'));
      if (Module._verdant_sounds_arrived) Module._verdant_sounds_arrived();
    }).catch(function (e) {
      console.warn('verdant: the sounds could not be downloaded', e);
    });
  }

  // --- offline play and new versions -------------------------------------------------------
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  function offer(worker) {
    if (document.querySelector('.verdant-notice')) return;
    var notice = document.createElement('div');
    notice.className = 'verdant-notice';
    notice.setAttribute('role', 'status');
    var text = document.createElement('span');
    text.textContent = 'A new version is ready';
    var button = document.createElement('button');
    button.textContent = 'Restart';
    button.addEventListener('click', function () {
      button.disabled = true;
      worker.postMessage('verdant-take-over');
    });
    notice.appendChild(text);
    notice.appendChild(button);
    document.body.appendChild(notice);
  }
  // Only a page that a worker already serves gets a new version; the first visit's worker just
  // keeps the build it came with.
  var reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (reloading) return;
    reloading = true;
    location.reload();
  });
  // The worker comes once the game is on the screen and its sounds are in: its copies then
  // come from the browser's cache (the code's names are hashed, so cached for good) instead of
  // the network a second time, and keeping them does not slow the game's start.
  Promise.all([code, data, wasmWhole, onScreen, sounds]).then(function () {
    return navigator.serviceWorker.getRegistration();
  }).then(function (registration) {
    return registration || navigator.serviceWorker.register('sw.js');
  }).then(function (registration) {
    function watch(worker) {
      if (!worker) return;
      var check = function () {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(worker);
      };
      worker.addEventListener('statechange', check);
      check();
    }
    watch(registration.waiting || registration.installing);
    registration.addEventListener('updatefound', function () { watch(registration.installing); });
    // Each start looks for a new build: at once, and again a little later (Chromium may set a
    // look asked for while the page is still loading aside until its worker is idle).
    var look = function () {
      if (!registration.installing && !registration.waiting) registration.update().catch(function () {});
    };
    look();
    setTimeout(look, 5000);
    setTimeout(look, 20000);
    // A page left open for days (an installed game is rarely reloaded) looks for a new build
    // whenever the player comes back to it.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') registration.update().catch(function () {});
    });
  }, function (e) {
    console.warn('verdant: the game cannot be kept for offline play', e);
  });
})();
