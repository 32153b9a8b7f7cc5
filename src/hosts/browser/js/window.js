// The canvas and the page around it: cursor, full screen, new tabs and what the page is told.
mergeInto(LibraryManager.library, {
  // After a lost context comes back, the extensions that were enabled in it are asked for again.
  browser_gl_renew_extensions__deps: ['$GL'],
  browser_gl_renew_extensions: function(handle) {
    var context = GL.getContext(handle);
    context.initExtensionsDone = false;
    GL.initExtensions(context);
  },

  browser_canvas_origin: function(x, y) {
    var rect = Module['canvas'].getBoundingClientRect();
    HEAPF64[x >> 3] = rect.left;
    HEAPF64[y >> 3] = rect.top;
  },

  browser_set_cursor: function(style) {
    Module['canvas'].style.cursor = UTF8ToString(style);
  },

  browser_is_full_screen: function() {
    return document.fullscreenElement ? 1 : 0;
  },

  // The game's frame goes full screen rather than the bare canvas, so that the page's own style
  // lays it out. Browsers allow this only while a click or a key is being handled.
  browser_set_full_screen: function(on) {
    var ignore = function() {};
    try {
      if (on && !document.fullscreenElement) {
        var frame = Module['canvas'].parentElement || Module['canvas'];
        var asked = frame.requestFullscreen();
        if (asked) asked.catch(ignore);
      } else if (!on && document.fullscreenElement) {
        var left = document.exitFullscreen();
        if (left) left.catch(ignore);
      }
    } catch (error) {
      console.log('Full screen refused: ' + error);
    }
  },

  // A tab opened without a link back to the game gives no window, so whether the browser let it
  // open cannot be told.
  browser_open_address: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },

  browser_user_agent: function() {
    return allocateUTF8(navigator.userAgent);
  },

  // Tells the page that the program runs, for the page's own script and for tests.
  browser_report_running: function() {
    var bridge = (window.vovuzazuz = window.vovuzazuz || {});
    bridge.ready = true;
    if (typeof bridge.onReady === 'function') bridge.onReady();
  },

  // Tells the page that it cannot show the game, so that it can say why.
  browser_report_no_graphics: function() {
    var bridge = (window.vovuzazuz = window.vovuzazuz || {});
    bridge.failure = 'webgl';
    if (typeof bridge.onFailure === 'function') bridge.onFailure('webgl');
  },
});
