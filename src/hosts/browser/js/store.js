// The site's local storage. Every access may throw: storage switched off, or full.
mergeInto(LibraryManager.library, {
  $browserStore: {
    // 0 written, 1 refused, 2 full.
    failureOf: function(error) {
      var full = error && (error.name === 'QuotaExceededError' || error.code === 22);
      return full ? 2 : 1;
    },
  },

  browser_store_get: function(key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : allocateUTF8(value);
    } catch (error) {
      return 0;
    }
  },

  browser_store_set__deps: ['$browserStore'],
  browser_store_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (error) {
      return browserStore.failureOf(error);
    }
  },

  browser_store_remove__deps: ['$browserStore'],
  browser_store_remove: function(key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 0;
    } catch (error) {
      return browserStore.failureOf(error);
    }
  },
});
