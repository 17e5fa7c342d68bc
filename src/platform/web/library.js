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

  // WebClipboard: the browser may ask the player before it lets the page read; the answer waits
  // in $verdantClipboard until taken ("1" + the text, or "0" when there is none or it was refused).
  $verdantClipboard: { answers: {}, cancelled: {} },
  verdant_clipboard_read__deps: ['$verdantClipboard'],
  verdant_clipboard_read: function (id) {
    var answer = function (text) {
      if (verdantClipboard.cancelled[id]) {
        delete verdantClipboard.cancelled[id];
        return;
      }
      verdantClipboard.answers[id] = text;
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      answer('0');
      return;
    }
    navigator.clipboard.readText().then(function (text) { answer(text ? '1' + text : '0'); }, function () { answer('0'); });
  },
  verdant_clipboard_take__deps: ['$verdantClipboard', '$verdantString'],
  verdant_clipboard_take: function (id) {
    var text = verdantClipboard.answers[id];
    if (text === undefined) return 0;
    delete verdantClipboard.answers[id];
    return verdantString(text);
  },
  verdant_clipboard_cancel__deps: ['$verdantClipboard'],
  verdant_clipboard_cancel: function (id) {
    if (verdantClipboard.answers[id] === undefined) verdantClipboard.cancelled[id] = true;
    delete verdantClipboard.answers[id];
  },
  // 1 when the browser took the text to copy (it copies a moment later).
  verdant_clipboard_write: function (text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
    return 1;
  },
  // The page's ?link= parameter (a code from the player's other device), malloc'd, or 0. It is
  // taken off the address at once, so a reload does not use the one-time code again.
  verdant_page_link__deps: ['$verdantString'],
  verdant_page_link: function () {
    var url = new URL(location.href);
    var code = url.searchParams.get('link');
    if (code === null) return 0;
    url.searchParams.delete('link');
    try {
      history.replaceState(history.state, '', url.pathname + url.search + url.hash);
    } catch (e) {}
    return code ? verdantString(code.slice(0, 64)) : 0;
  },
});
