// The bridge to the hosting page's scripts: `window.vovuzazuz`. The page puts the launch
// parameters under `parameters`, the build's settings under `settings` and its own functions
// under `functions`; the program's callbacks
// are reached with `window.vovuzazuz.callback(name, ...values)`. The program adds the function
// `handCursor(hand)`.
mergeInto(LibraryManager.library, {
  $browserPage: {
    bridge: function() {
      return (window.vovuzazuz = window.vovuzazuz || {});
    },

    // A page function by name: one of the page's own, or a path from the window, as "console.log".
    find: function(name) {
      var functions = browserPage.bridge().functions || {};
      if (typeof functions[name] === 'function') return { owner: functions, run: functions[name] };
      var owner = window;
      var parts = name.split('.');
      for (var i = 0; i < parts.length - 1 && owner; ++i) owner = owner[parts[i]];
      var run = owner ? owner[parts[parts.length - 1]] : undefined;
      return typeof run === 'function' ? { owner: owner, run: run } : null;
    },

    text: function(value) {
      var text = JSON.stringify(value === undefined ? null : value);
      return text === undefined ? 'null' : text;
    },
  },

  browser_page_present: function() {
    return typeof window.vovuzazuz === 'object' && window.vovuzazuz !== null ? 1 : 0;
  },

  // The named texts under a member of the bridge, one by one into the sink.
  browser_page_texts__deps: ['$browserPage', 'free'],
  browser_page_texts: function(member, sink) {
    var texts = browserPage.bridge()[UTF8ToString(member)] || {};
    Object.keys(texts).forEach(function(name) {
      var key = allocateUTF8(name);
      var value = allocateUTF8(String(texts[name]));
      _browser_page_parameter(sink, key, value);
      _free(key);
      _free(value);
    });
  },

  browser_page_call__deps: ['$browserPage'],
  browser_page_call: function(name, argumentsJson) {
    var functionName = UTF8ToString(name);
    var found = browserPage.find(functionName);
    if (!found) return allocateUTF8('null');
    try {
      var values = JSON.parse(UTF8ToString(argumentsJson));
      return allocateUTF8(browserPage.text(found.run.apply(found.owner, values)));
    } catch (error) {
      console.log('The page function ' + functionName + ' failed: ' + error);
      return allocateUTF8('null');
    }
  },

  browser_page_install__deps: ['$browserPage', 'free'],
  browser_page_install: function() {
    var bridge = browserPage.bridge();
    var functions = (bridge.functions = bridge.functions || {});
    // The game asks for a hand over what can be clicked, unless the page shows its own.
    if (!functions.handCursor) {
      functions.handCursor = function(hand) {
        Module['canvas'].style.cursor = hand ? 'pointer' : '';
      };
    }
    bridge.callback = function(name) {
      for (var i = 1; i < arguments.length; ++i) {
        var value = allocateUTF8(browserPage.text(arguments[i]));
        _browser_page_argument(value);
        _free(value);
      }
      var key = allocateUTF8(String(name));
      var heard = _browser_page_deliver(key);
      _free(key);
      return heard !== 0;
    };
  },
});
