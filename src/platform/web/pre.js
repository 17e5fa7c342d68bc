// The page's side of the game (linked in front of the generated code, so it runs inside the
// module): audio started by the first touch and the figures the page keeps about its frames.
// The player's files, one game per save and the page being hidden are durable.js's.

var verdantPage = (Module.verdantPage = Module.verdantPage || {});
verdantPage.syncs = 0;         // completed writes of the player's folder to IndexedDB (durable.js)
verdantPage.syncErrors = 0;
verdantPage.frames = 0;        // frames drawn
verdantPage.presented = 0;     // of those, the ones that differed from the last and reached the screen
verdantPage.frameMs = [];      // the last frames' times, milliseconds
verdantPage.firstFrameAt = -1; // performance.now() of the first frame on screen
verdantPage.hiddenSaves = 0;   // saves made because the page was hidden

Module.verdantFirstFrame = function () {
  verdantPage.firstFrameAt = performance.now();
  var loading = document.getElementById('loading');
  if (loading) loading.style.display = 'none';
  if (Module.onFirstFrame) Module.onFirstFrame();  // the page's loader: what waits for the game to show
};

Module.verdantFrame = function (ms, presented) {
  verdantPage.frames++;
  if (presented) verdantPage.presented++;
  verdantPage.frameMs.push(ms);
  if (verdantPage.frameMs.length > 600) verdantPage.frameMs.shift();
};

// For the browser test: where an object of the scene is and what it shows, in CSS pixels of the
// page ("Footer/Left" is the first object called Left under one called Footer).
Module.verdantProbe = function (path) {
  var found = JSON.parse(Module.ccall('verdant_probe', 'string', ['string'], [path]));
  if (found.found) {
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    var sx = rect.width / canvas.width;
    var sy = rect.height / canvas.height;
    found.x = rect.left + found.x * sx;
    found.y = rect.top + found.y * sy;
    found.w *= sx;
    found.h *= sy;
  }
  return found;
};

// For the browser test: the network time source as the game's web client sees it.
Module.verdantTimeProbe = function () {
  return JSON.parse(Module.ccall('verdant_time_probe', 'string', [], []));
};

Module.verdantMessage = function (text) {
  var box = document.getElementById('message');
  if (!box) return;
  box.textContent = text;
  box.style.display = 'flex';
};

// Browsers keep sound off until the player touches the page: the first touch, click or key
// starts the audio SDL opened.
(function () {
  var kinds = ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'running') {
      kinds.forEach(function (k) { document.removeEventListener(k, resume, true); });
      return;
    }
    ctx.resume();
  }
  kinds.forEach(function (k) { document.addEventListener(k, resume, true); });
})();
