// The page calls behind WebPage (linked with --js-library). Each forwards to the page's side in
// pre.js; a page without it (a harness that loads only the code) ignores the calls.
mergeInto(LibraryManager.library, {
  // SDL's own JavaScript calls these runtime helpers; naming them here keeps them in the build
  // (emscripten's SDL port does the same).
  verdant_page_now__deps: ['$autoResumeAudioContext', '$dynCall'],
  verdant_page_now: function () {
    return performance.now();
  },
  verdant_page_sync: function () {
    if (Module.verdantSync) Module.verdantSync();
  },
  verdant_page_first_frame: function () {
    if (Module.verdantFirstFrame) Module.verdantFirstFrame();
  },
  verdant_page_frame: function (ms) {
    if (Module.verdantFrame) Module.verdantFrame(ms);
  },
  verdant_page_message: function (text) {
    if (Module.verdantMessage) Module.verdantMessage(UTF8ToString(text));
  },
});
