// The page's side of keeping the player's game (linked in front of the generated code after
// pre.js, so it runs inside the module): one game per save across the browser's tabs, the
// player's files kept where a closing page cannot lose them, and the page going to the
// background and coming back.

var VERDANT_DATA_FOLDER = '/verdant';

// --- the player's files, in two copies ----------------------------------------------------------
// The game's folder lives in memory and is written to IndexedDB after every change, but that write
// finishes only after the change: a page that is reloaded or closed at once would lose it. So every
// change is also copied at once, before the game goes on, into localStorage, whose writes are
// done when they return. Each copy carries a count of the writes made, kept beside the files (the
// IndexedDB copy's in a file of its own in the folder, never inside the game's files); at start
// the copy with the higher count wins. Each copy lists its files' sizes and checksums, and a copy
// whose files do not match its list (cut short, or not ours) is passed over for the other one.
var verdantFiles = (function () {
  var LIST_FILE = '.copies';            // the IndexedDB copy's list, in the folder
  var LIST_KEY = 'verdant:copies';      // the localStorage copy's list
  var FILE_KEY = 'verdant:file:';       // + a file's name: its bytes, base64
  var GAME = 'verdant';
  var self = {
    count: 0,            // writes made so far, in either copy
    writable: true,      // false once another tab took the game over
    notice: '',          // for the player, about how the files were read
    chosen: '',          // 'local', 'indexeddb' or 'none': the copy the game started from
    mirrorErrors: 0,     // changes the localStorage copy could not take
    syncs: 0,            // completed writes to IndexedDB
    syncErrors: 0,
  };
  var localList = null;  // the localStorage copy's list as last written
  var syncBusy = false;
  var syncAgain = false;

  // FNV-1a over the bytes: enough to tell a file that is not the one listed.
  function checksum(bytes) {
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) {
      h ^= bytes[i];
      h = Math.imul(h, 0x01000193) >>> 0;
    }
    return ('0000000' + h.toString(16)).slice(-8);
  }
  function toBase64(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 0x8000) {
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
    }
    return btoa(parts.join(''));
  }
  function fromBase64(text) {
    var s = atob(text);
    var out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  }
  function storage() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;  // storage blocked by the browser's settings
    }
  }

  // The game's files in the folder: name -> bytes (temporary files of a write under way left out).
  function folderFiles() {
    var out = {};
    var names;
    try {
      names = FS.readdir(VERDANT_DATA_FOLDER);
    } catch (e) {
      return out;
    }
    names.forEach(function (name) {
      if (name === '.' || name === '..' || name === LIST_FILE || /\.tmp$/.test(name)) return;
      var path = VERDANT_DATA_FOLDER + '/' + name;
      try {
        if (FS.isFile(FS.stat(path).mode)) out[name] = FS.readFile(path);
      } catch (e) {}
    });
    return out;
  }
  function listOf(files, count) {
    var list = { game: GAME, count: count, files: {} };
    Object.keys(files).forEach(function (name) {
      list.files[name] = { size: files[name].length, sum: checksum(files[name]) };
    });
    return list;
  }
  // A list as read back, or null when it is not one of ours.
  function parseList(text) {
    var list;
    try {
      list = JSON.parse(text);
    } catch (e) {
      return null;
    }
    if (!list || list.game !== GAME || typeof list.count !== 'number' || !(list.count >= 0) ||
        Math.floor(list.count) !== list.count || !list.files || typeof list.files !== 'object') {
      return null;
    }
    for (var name in list.files) {
      var f = list.files[name];
      if (!f || typeof f.size !== 'number' || typeof f.sum !== 'string' || name.indexOf('/') >= 0) return null;
    }
    return list;
  }
  function matches(list, files) {
    for (var name in list.files) {
      var bytes = files[name];
      if (!bytes || bytes.length !== list.files[name].size || checksum(bytes) !== list.files[name].sum) return false;
    }
    return true;
  }

  // What one copy holds: { state: 'none' | 'ok' | 'bad', count, files }.
  function readIndexedDbCopy() {
    var files = folderFiles();
    var text = null;
    try {
      text = FS.readFile(VERDANT_DATA_FOLDER + '/' + LIST_FILE, { encoding: 'utf8' });
    } catch (e) {}
    if (text === null) {
      // Files without a list were written before the copies were counted: the oldest copy there is.
      return { state: Object.keys(files).length ? 'ok' : 'none', count: 0, files: files };
    }
    var list = parseList(text);
    if (!list) return { state: 'bad', files: files };
    if (!matches(list, files)) return { state: 'bad', count: list.count, files: files };
    return { state: 'ok', count: list.count, files: files };
  }
  function readLocalCopy() {
    var ls = storage();
    var text = ls ? ls.getItem(LIST_KEY) : null;
    if (text === null) return { state: 'none' };
    var list = parseList(text);
    if (!list) return { state: 'bad' };
    var files = {};
    try {
      for (var name in list.files) {
        var data = ls.getItem(FILE_KEY + name);
        if (data === null) return { state: 'bad', count: list.count };
        files[name] = fromBase64(data);
      }
    } catch (e) {
      return { state: 'bad', count: list.count };
    }
    if (!matches(list, files)) return { state: 'bad', count: list.count };
    localList = list;
    return { state: 'ok', count: list.count, files: files };
  }

  function replaceFolder(files) {
    var had = folderFiles();
    Object.keys(had).forEach(function (name) {
      if (!(name in files)) FS.unlink(VERDANT_DATA_FOLDER + '/' + name);
    });
    Object.keys(files).forEach(function (name) {
      FS.writeFile(VERDANT_DATA_FOLDER + '/' + name, files[name]);
    });
  }

  // Copies the folder into localStorage (only the files that changed), with the list last, so a
  // copy cut short never matches its list. False when localStorage would not take it.
  function mirror(files, count) {
    var ls = storage();
    if (!ls) return false;
    var list = listOf(files, count);
    try {
      Object.keys(list.files).forEach(function (name) {
        var was = localList && localList.files[name];
        if (was && was.size === list.files[name].size && was.sum === list.files[name].sum) return;
        ls.setItem(FILE_KEY + name, toBase64(files[name]));
      });
      ls.setItem(LIST_KEY, JSON.stringify(list));
      localList = list;
      for (var i = ls.length - 1; i >= 0; i--) {
        var key = ls.key(i);
        if (key && key.indexOf(FILE_KEY) === 0 && !(key.slice(FILE_KEY.length) in list.files)) ls.removeItem(key);
      }
      return true;
    } catch (e) {
      localList = null;  // what is there is unknown now: the next change writes every file
      return false;
    }
  }

  // Writes the folder, with its list, to IndexedDB. One write at a time; a change made during a
  // write is written once more afterwards, so the newest files always land. A store that stopped
  // answering (the site's data cleared with the page open closes it) is opened afresh once.
  function syncIndexedDb(retried) {
    if (!self.writable) return;
    if (syncBusy) {
      syncAgain = true;
      return;
    }
    syncBusy = true;
    FS.syncfs(false, function (err) {
      syncBusy = false;
      if (err && !retried) {
        delete IDBFS.dbs[VERDANT_DATA_FOLDER];
        syncAgain = false;
        syncIndexedDb(true);
        return;
      }
      if (err) {
        self.syncErrors++;
        Module.verdantPage.syncErrors++;
        console.warn('verdant: the game could not be saved in the browser', err);
        if (self.lastMirrorFailed && Module._verdant_storage_failed) Module._verdant_storage_failed();
      } else {
        self.syncs++;
        Module.verdantPage.syncs++;
      }
      if (syncAgain) {
        syncAgain = false;
        syncIndexedDb(false);
      }
    });
  }

  // Before main(): read both copies and start from the newer one that holds together.
  self.load = function (done) {
    FS.mkdir(VERDANT_DATA_FOLDER);
    FS.mount(IDBFS, {}, VERDANT_DATA_FOLDER);
    FS.syncfs(true, function (err) {
      if (err) console.warn('verdant: the saved game could not be read from IndexedDB', err);
      var idb = err ? { state: 'bad', files: folderFiles() } : readIndexedDbCopy();
      var local = readLocalCopy();
      var pick = null;
      if (local.state === 'ok' && (idb.state !== 'ok' || local.count > idb.count)) pick = 'local';
      else if (idb.state === 'ok') pick = 'indexeddb';
      var used = pick === 'local' ? local : pick === 'indexeddb' ? idb : null;
      var other = pick === 'local' ? idb : local;
      // The newer copy was cut short or is not ours: the older one is the previous save.
      if (used && other.state === 'bad' && !(other.count < used.count) && Object.keys(used.files).length) {
        self.notice = 'The save could not be read: the previous save was restored';
      }
      self.chosen = used ? pick : 'none';
      self.count = Math.max(used ? used.count : 0, local.count || 0, idb.count || 0);
      try {
        if (pick === 'local') replaceFolder(local.files);
        var files = folderFiles();
        var same = local.state === 'ok' && idb.state === 'ok' && local.count === idb.count;
        if (Object.keys(files).length && !same) {
          // Both copies the same again, under one count.
          self.count++;
          self.lastMirrorFailed = !mirror(files, self.count);
          FS.writeFile(VERDANT_DATA_FOLDER + '/' + LIST_FILE, JSON.stringify(listOf(files, self.count)));
          syncIndexedDb(false);
        }
      } catch (e) {
        console.warn('verdant: the saved game could not be put back', e);
      }
      done();
    });
  };

  // After every change of the folder: both copies, the localStorage one at once. Returns
  // whether the change is already kept (false: it waits on IndexedDB alone).
  self.changed = function () {
    if (!self.writable) return false;
    var files = folderFiles();
    self.count++;
    var kept = mirror(files, self.count);
    self.lastMirrorFailed = !kept;
    if (!kept) self.mirrorErrors++;
    try {
      FS.writeFile(VERDANT_DATA_FOLDER + '/' + LIST_FILE, JSON.stringify(listOf(files, self.count)));
    } catch (e) {}
    syncIndexedDb(false);
    return kept;
  };
  return self;
})();
Module.verdantFiles = verdantFiles;

// --- one game per save ------------------------------------------------------------------------
// The tab that plays holds a Web Lock. Another tab of the same game waits in front of a notice
// until the player chooses to play there; then the playing tab saves, stops writing, lets the lock
// go and shows the same notice, and the new tab starts from that save.
var verdantOneGame = (function () {
  var LOCK = 'verdant-game';
  var CHANNEL = 'verdant-game';
  var TAKE_OVER_KEY = 'verdant:take-over';  // sessionStorage: this tab asked to play here
  var STEAL_AFTER_MS = 4000;                 // a playing tab that does not answer loses the lock
  var self = { playing: false, stopped: false, waiting: false };
  var release = null;
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(CHANNEL) : null;
  var box = null;

  function notice(button) {
    if (!box) {
      box = document.createElement('div');
      box.id = 'elsewhere';
      box.style.cssText = 'position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;' +
        'justify-content:center;gap:18px;padding:24px;box-sizing:border-box;text-align:center;z-index:10;' +
        'background:#9fd8f5;color:#2d5a27;font:600 20px/1.4 sans-serif;';
      var text = document.createElement('div');
      text.textContent = 'Verdant is open in another tab';
      var play = document.createElement('button');
      play.id = 'play-here';
      play.textContent = 'Play here';
      play.style.cssText = 'font:600 20px sans-serif;padding:12px 28px;border:0;border-radius:12px;' +
        'background:#5bb450;color:#fff;';
      play.addEventListener('click', button);
      box.appendChild(text);
      box.appendChild(play);
      document.body.appendChild(box);
    }
    box.style.display = 'flex';
  }
  function hideNotice() {
    if (box) box.style.display = 'none';
  }

  // This tab stops playing: saved first unless the lock was already taken from it.
  function stop(save) {
    if (self.stopped || !self.playing) return;
    if (save && Module._verdant_page_hidden) Module._verdant_page_hidden();
    self.stopped = true;
    self.playing = false;
    verdantFiles.writable = false;
    if (Module._verdant_page_stop) Module._verdant_page_stop();
    // Playing here again starts this page afresh from the other tab's save.
    notice(function () {
      try { sessionStorage.setItem(TAKE_OVER_KEY, '1'); } catch (e) {}
      location.reload();
    });
    if (release) {
      var r = release;
      release = null;
      r();
    }
  }

  function hold(start) {
    return function (lock) {
      // A request left waiting after this tab already got in (by force) is let go at once.
      if (!lock || self.playing || self.stopped) return undefined;
      self.playing = true;
      self.waiting = false;
      hideNotice();
      try { sessionStorage.removeItem(TAKE_OVER_KEY); } catch (e) {}
      start();
      return new Promise(function (resolve) { release = resolve; });
    };
  }

  // The lock was taken from this tab by force (it did not answer in time): it stops, unsaved.
  function lost(e) {
    if (e && e.name === 'AbortError') stop(false);
  }

  function takeOver(start) {
    if (self.waiting) return;
    self.waiting = true;
    if (channel) channel.postMessage({ type: 'take-over' });
    var granted = false;
    var steal = setTimeout(function () {
      if (granted) return;
      navigator.locks.request(LOCK, { steal: true }, hold(function () { granted = true; start(); })).catch(lost);
    }, STEAL_AFTER_MS);
    navigator.locks.request(LOCK, hold(function () {
      granted = true;
      clearTimeout(steal);
      start();
    })).catch(lost);
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === 'take-over' && self.playing) stop(true);
    };
  }

  // Runs `start` once this tab may play (at once when no other tab plays, or where the browser has
  // no Web Locks).
  self.acquire = function (start) {
    if (!navigator.locks || !navigator.locks.request) {
      self.playing = true;
      start();
      return;
    }
    var asked = false;
    try { asked = sessionStorage.getItem(TAKE_OVER_KEY) === '1'; } catch (e) {}
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold(start)(lock);
      if (asked) takeOver(start);
      else notice(function () { takeOver(start); });
      return undefined;
    }).catch(lost);
  };
  return self;
})();
Module.verdantOneGame = verdantOneGame;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('verdant-data');
  verdantOneGame.acquire(function () {
    verdantFiles.load(function () { removeRunDependency('verdant-data'); });
  });
});

// --- the page hidden and shown again --------------------------------------------------------------
// Hidden (another tab, the phone's home screen, closing): the game saves, its sound pauses and it
// draws nothing until it is shown again, when the time it did not run is the game's to pay for.
(function () {
  var soundWasOn = false;
  function hidden() {
    if (!Module.calledRun || !Module._verdant_page_hidden || !verdantOneGame.playing) return;
    Module.verdantPage.hiddenSaves++;
    Module._verdant_page_hidden();
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    soundWasOn = !!ctx && ctx.state === 'running';
    if (soundWasOn) ctx.suspend();
  }
  function shown() {
    if (!Module.calledRun || !Module._verdant_page_shown || !verdantOneGame.playing) return;
    Module._verdant_page_shown();
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && soundWasOn) ctx.resume();
    soundWasOn = false;
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else shown();
  });
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) shown();
  });
})();
