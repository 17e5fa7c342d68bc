// The page calls behind WebPage (linked with --js-library). Each forwards to the page's side in
// pre.js; a page without it (a harness that loads only the code) ignores the calls.
mergeInto(LibraryManager.library, {
  // SDL's own JavaScript calls these runtime helpers; naming them here keeps them in the build
  // (emscripten's SDL port does the same).
  verdant_page_now__deps: ['$autoResumeAudioContext', '$dynCall'],
  verdant_page_now: function () {
    return performance.now();
  },
  // 1 when the change is kept already (the page's copy written at once), 0 when it waits on
  // IndexedDB alone.
  verdant_page_sync: function () {
    return Module.verdantFiles ? (Module.verdantFiles.changed() ? 1 : 0) : 1;
  },
  // What the page found when it read the player's files, for the player (malloc'd), or 0.
  verdant_page_files_notice__deps: ['$verdantString'],
  verdant_page_files_notice: function () {
    var text = Module.verdantFiles ? Module.verdantFiles.notice : '';
    return text ? verdantString(text) : 0;
  },
  verdant_page_first_frame: function () {
    if (Module.verdantFirstFrame) Module.verdantFirstFrame();
  },
  verdant_page_frame: function (ms, presented) {
    if (Module.verdantFrame) Module.verdantFrame(ms, presented);
  },
  verdant_page_message: function (text) {
    if (Module.verdantMessage) Module.verdantMessage(UTF8ToString(text));
  },
  // A JavaScript string as a malloc'd UTF-8 copy the C++ side frees.
  $verdantString__deps: ['malloc'],
  $verdantString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    if (p) stringToUTF8(text, p, size);
    return p;
  },
  // The page's own address ("http://host:port/"), malloc'd.
  verdant_page_origin__deps: ['$verdantString'],
  verdant_page_origin: function () {
    return verdantString(location.origin + '/');
  },

  // WebFileExchange: the clipboard, a download and the file picker. Answers come back through
  // _verdant_clipboard_answer and _verdant_file_chosen, from the page's event handlers.
  verdant_clipboard_write: function (text) {
    var value = UTF8ToString(text);
    // The old way first: it works inside the press that asked, where the newer API may not.
    var area = document.createElement('textarea');
    area.value = value;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    document.body.removeChild(area);
    if (!copied && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(value).catch(function () {});
      copied = true;
    }
    return copied ? 1 : 0;
  },
  verdant_clipboard_read__deps: ['$verdantString', 'free'],
  verdant_clipboard_read: function (request) {
    var answer = function (text) {
      var p = text ? verdantString(text) : 0;
      Module._verdant_clipboard_answer(request, p);
      if (p) _free(p);
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      answer('');
      return;
    }
    navigator.clipboard.readText().then(answer, function () {
      answer('');
    });
  },
  verdant_download: function (name, bytes, length) {
    try {
      var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: 'text/plain' });
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      document.body.removeChild(link);
      setTimeout(function () {
        URL.revokeObjectURL(link.href);
      }, 10000);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  verdant_pick_file__deps: ['$verdantString', 'malloc', 'free'],
  verdant_pick_file: function (maxBytes) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.onchange = function () {
      var file = input.files && input.files[0];
      if (!file) return;
      var name = verdantString(file.name);
      var tell = function (problem) {
        var p = verdantString(problem);
        Module._verdant_file_chosen(name, 0, 0, p);
        _free(p);
        _free(name);
      };
      if (file.size > maxBytes) {
        tell('The chosen file is far larger than any save code');
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var p = _malloc(bytes.length || 1);
        if (!p) {
          tell('The chosen file could not be read');
          return;
        }
        HEAPU8.set(bytes, p);
        Module._verdant_file_chosen(name, p, bytes.length, 0);
        _free(p);
        _free(name);
      }, function () {
        tell('The chosen file could not be read');
      });
    };
    input.click();
  },

  // WebHttpClient: one fetch() per request; the answer waits in $verdantHttp until taken.
  $verdantHttp: { running: {}, answers: {} },
  verdant_http_start__deps: ['$verdantHttp', 'verdant_http_send'],
  verdant_http_start: function (id, url, timeoutMs, maxBody) {
    _verdant_http_send(id, 0, url, 0, 0, timeoutMs, maxBody);
  },
  // Any request: method, "name: value" header lines and a text body are C strings (0 for GET
  // and none).
  verdant_http_send__deps: ['$verdantHttp'],
  verdant_http_send: function (id, method, url, headerLines, body, timeoutMs, maxBody) {
    var init = { method: method ? UTF8ToString(method) : 'GET', cache: 'no-store', redirect: 'follow', headers: {} };
    if (headerLines) {
      UTF8ToString(headerLines).split('\n').forEach(function (line) {
        var colon = line.indexOf(': ');
        if (colon > 0) init.headers[line.slice(0, colon)] = line.slice(colon + 2);
      });
    }
    if (body && init.method !== 'GET') init.body = UTF8ToString(body);
    var abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = setTimeout(function () {
      if (abort) abort.abort();
      finish('0\ntimed out\n\n');
    }, Math.max(1, timeoutMs));
    var done = false;
    function finish(text) {
      if (done) return;
      done = true;
      clearTimeout(timer);
      delete verdantHttp.running[id];
      verdantHttp.answers[id] = text;
    }
    verdantHttp.running[id] = { abort: abort, cancel: function () { done = true; clearTimeout(timer); } };
    init.signal = abort ? abort.signal : undefined;
    fetch(UTF8ToString(url), init)
      .then(function (response) {
        var head = response.status + '\n' + (response.ok ? '' : 'HTTP ' + response.status) + '\n';
        response.headers.forEach(function (value, name) { head += name + ': ' + value + '\n'; });
        return response.text().then(function (body) { finish(head + '\n' + body.slice(0, maxBody)); });
      })
      .catch(function () { finish('0\nno answer\n\n'); });
  },
  verdant_http_take__deps: ['$verdantHttp', '$verdantString'],
  verdant_http_take: function (id) {
    var text = verdantHttp.answers[id];
    if (text === undefined) return 0;
    delete verdantHttp.answers[id];
    return verdantString(text);
  },
  verdant_http_cancel__deps: ['$verdantHttp'],
  verdant_http_cancel: function (id) {
    var t = verdantHttp.running[id];
    if (t) {
      t.cancel();
      if (t.abort) t.abort.abort();
      delete verdantHttp.running[id];
    }
    delete verdantHttp.answers[id];
  },
});
