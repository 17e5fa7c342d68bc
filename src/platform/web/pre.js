// The page's side of the game (linked in front of the generated code, so it runs inside the
// module): the player's folder kept in IndexedDB, audio started by the first touch, saving when
// the page is hidden, and the figures the page keeps about its frames.

var verdantPage = (Module.verdantPage = Module.verdantPage || {});
verdantPage.syncs = 0;         // completed writes of the player's folder to IndexedDB
verdantPage.syncErrors = 0;
verdantPage.frames = 0;        // frames drawn
verdantPage.frameMs = [];      // the last frames' times, milliseconds
verdantPage.firstFrameAt = -1; // performance.now() of the first frame on screen
verdantPage.hiddenSaves = 0;   // saves made because the page was hidden

var VERDANT_DATA_FOLDER = '/verdant';

// Before main(): mount the player's folder and read it back from IndexedDB, so the game finds
// its save and preferences as a desktop game finds its files.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(VERDANT_DATA_FOLDER);
  FS.mount(IDBFS, {}, VERDANT_DATA_FOLDER);
  addRunDependency('verdant-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('verdant: the saved game could not be read from the browser', err);
    removeRunDependency('verdant-data');
  });
});

// After every save: the folder is written to IndexedDB. One write at a time; a request made
// during a write runs once more afterwards, so the newest files always land.
var verdantSyncBusy = false;
var verdantSyncAgain = false;
Module.verdantSync = function () {
  if (verdantSyncBusy) {
    verdantSyncAgain = true;
    return;
  }
  verdantSyncBusy = true;
  FS.syncfs(false, function (err) {
    verdantSyncBusy = false;
    if (err) {
      verdantPage.syncErrors++;
      console.warn('verdant: the game could not be saved in the browser', err);
    } else {
      verdantPage.syncs++;
    }
    if (verdantSyncAgain) {
      verdantSyncAgain = false;
      Module.verdantSync();
    }
  });
};

Module.verdantFirstFrame = function () {
  verdantPage.firstFrameAt = performance.now();
  var loading = document.getElementById('loading');
  if (loading) loading.style.display = 'none';
};

Module.verdantFrame = function (ms) {
  verdantPage.frames++;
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

// A hidden page gets no more frames and may be closed without another word: save now.
(function () {
  function hidden() {
    if (!Module.calledRun || !Module._verdant_page_hidden) return;
    verdantPage.hiddenSaves++;
    Module._verdant_page_hidden();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
})();
