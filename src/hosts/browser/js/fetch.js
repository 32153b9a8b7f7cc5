// HTTP through the browser's fetch. Each request has the number that the program gave it, and
// its end is reported to `browser_fetch_done` exactly once, unless it was cancelled.
mergeInto(LibraryManager.library, {
  $browserFetch: {
    running: {},
    // The kinds of failure, as the program numbers them.
    OK: 0,
    TIMEOUT: 1,
    NETWORK: 2,
    CANCELLED: 3,

    finish: function(id, kind, status, headers, body) {
      delete browserFetch.running[id];
      if (kind === browserFetch.CANCELLED) return;
      var headerText = allocateUTF8(headers);
      var length = body ? body.length : 0;
      var bytes = _malloc(Math.max(length, 1));
      if (length) HEAPU8.set(body, bytes);
      _browser_fetch_done(id, kind, status, headerText, bytes, length);
      _free(headerText);
      _free(bytes);
    },

    headerText: function(response) {
      var lines = [];
      response.headers.forEach(function(value, name) {
        lines.push(name + ': ' + value);
      });
      return lines.join('\n');
    },
  },

  browser_fetch_start__deps: ['$browserFetch', 'malloc', 'free'],
  browser_fetch_start: function(id, method, url, headers, body, bodyLength, timeoutMs) {
    var controller = new AbortController();
    var state = { controller: controller, timedOut: false, cancelled: false };
    browserFetch.running[id] = state;
    var timer = setTimeout(function() {
      state.timedOut = true;
      controller.abort();
    }, timeoutMs);

    var init = { method: UTF8ToString(method), headers: {}, signal: controller.signal };
    UTF8ToString(headers).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);

    var status = 0;
    var headerText = '';
    fetch(UTF8ToString(url), init)
      .then(function(response) {
        status = response.status;
        headerText = browserFetch.headerText(response);
        return response.arrayBuffer();
      })
      .then(function(buffer) {
        clearTimeout(timer);
        browserFetch.finish(id, browserFetch.OK, status, headerText, new Uint8Array(buffer));
      })
      .catch(function() {
        clearTimeout(timer);
        var kind = state.cancelled
          ? browserFetch.CANCELLED
          : state.timedOut
          ? browserFetch.TIMEOUT
          : browserFetch.NETWORK;
        browserFetch.finish(id, kind, status, headerText, null);
      });
  },

  browser_fetch_cancel__deps: ['$browserFetch'],
  browser_fetch_cancel: function(id) {
    var state = browserFetch.running[id];
    if (state) {
      state.cancelled = true;
      state.controller.abort();
    }
  },
});
